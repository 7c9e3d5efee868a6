#include "app_state.h"

#include "background_task.h"

#include "core/log.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

AppState::AppState(std::unique_ptr<Repo> repo, QString path, QObject *parent)
    : QObject(parent), m_path(std::move(path))
{
    m_backups.setMaxThreadCount(1);
    m_logCopies.setMaxThreadCount(1);
    useStore(std::move(repo));
}

void AppState::useStore(std::unique_ptr<Repo> repo)
{
    m_repo = std::move(repo);
    m_repo->copyLogElsewhere([this] { copyLogSoon(); });
}

AppState::~AppState() = default;

void AppState::notify()
{
    emit changed();
}

void AppState::pushUndo(Action action)
{
    const auto before = m_undo.size();
    m_undo.push_back(std::move(action));
    if (before > kMaxUndo - 1)
        m_undo.erase(m_undo.begin());
}

void AppState::undo()
{
    if (m_undo.empty())
        return;
    Action action = std::move(m_undo.back());
    m_undo.pop_back();
    // An undo that fails is rolled back whole and stays on the stack, so it can be tried again.
    if (!attempt(QStringLiteral("Couldn\u2019t undo."), action))
        m_undo.push_back(std::move(action));
    notify();
}

AppState::PunchOut AppState::punchOut()
{
    bool kept = true;
    const bool done = attempt(QStringLiteral("Couldn\u2019t punch out."), [&] { kept = m_repo->stop(); });
    notify();
    if (!done)
        return {false, std::nullopt};  // the user has been told already
    if (!kept)
        return {false, QStringLiteral("Under a minute, so it wasn\u2019t added to the card.")};
    if (m_repo->clockWentBack())
        return {true, QStringLiteral("The computer\u2019s clock was set back while the timer ran, so the entry "
                                     "keeps the time the timer measured.")};
    return {};
}

QString AppState::restore(const QString &file)
{
    m_logCopies.waitForDone();  // no connection of ours stays on the file that is replaced
    QString saved;
    try {
        saved = Repo::restore(m_path, file, *m_repo);
    } catch (const NotABackup &) {
        throw;  // nothing was touched; the current store stays in use
    } catch (...) {
        // The old store may already be closed: always leave an open one behind.
        useStore(Repo::open(m_path));
        throw;
    }
    try {
        useStore(Repo::open(m_path));
    } catch (...) {
        // The chosen file passed the check but cannot be opened or migrated: put the replaced
        // data back so the program keeps a working store, then report the error.
        Repo::replaceDatabaseFile(saved, m_repo->path());
        useStore(Repo::open(m_path));
        notify();
        throw;
    }
    m_undo.clear();  // its actions refer to the replaced data
    notify();
    return saved;
}

void AppState::backupInBackground(const QString &tag, BackupDone done)
{
    // The name is taken now, on this thread: the clock belongs to the UI thread.
    const QString database = m_repo->path();
    const QString copy = Repo::backupPath(m_path, tag);
    auto task = BackgroundTask<QString>::run(m_backups, [database, copy] { return Repo::copyDatabase(database, copy); });
    if (done)
        task.then(this, [done = std::move(done)](const BackgroundTask<QString>::Outcome &outcome) {
            if (outcome.ok())
                done(outcome.value(), QString());
            else
                done(QString(), outcome.reason());
        });
}

void AppState::copyLogSoon()
{
    if (m_logCopyQueued.exchange(true))
        return;
    // `this` outlives the task: the pool, destroyed before the store, waits for it.
    BackgroundTask<void>::run(m_logCopies, [this, database = m_repo->path()] {
        m_logCopyQueued = false;  // a request from now on is for pages logged after this copy
        try {
            Repo::copyLogIntoFile(database);
            m_logCopyFailing = false;
        } catch (const std::exception &e) {
            if (!m_logCopyFailing.exchange(true))
                qCWarning(lcStore).noquote() << "cannot copy the log into the data file:" << e.what();
        }
    });
}

void AppState::backupNow()
{
    const QString tag = QStringLiteral("manual-") + QString::number(Clock::now().toMSecsSinceEpoch());
    backupInBackground(tag, [this](const QString &path, const QString &error) {
        if (error.isEmpty()) {
            toast(QStringLiteral("Backup saved: ") + path);
        } else {
            qCWarning(lcBackup).noquote() << "backup failed:" << error;
            toast(QStringLiteral("Backup failed: ") + error);
        }
    });
}

void AppState::toast(const QString &text, bool offerUndo)
{
    m_toastAction = nullptr;
    emit toastRequested(text, offerUndo);
}

void AppState::toastWithAction(const QString &text, const QString &actionText, Action action)
{
    m_toastAction = std::move(action);
    emit actionToastRequested(text, actionText);
}

void AppState::runToastAction()
{
    Action action = std::exchange(m_toastAction, nullptr);
    if (action)
        attempt(QStringLiteral("That didn\u2019t work."), action);
}

QString AppState::notABackupText(const NotABackup &error)
{
    if (error.reason().isEmpty())
        return QStringLiteral("That file isn\u2019t an Hourwell backup.");
    return QStringLiteral("That file isn\u2019t an Hourwell backup: %1.").arg(error.reason());
}

void AppState::finishWrites()
{
    m_backups.waitForDone();
    m_logCopies.waitForDone();
    if (m_repo)
        m_repo->copyLogHome();
}

bool AppState::reportReplacedFile()
{
    if (!m_repo || !m_repo->fileReplaced())
        return false;
    if (m_toldReplaced)
        return true;
    m_toldReplaced = true;
    // What this session wrote is in the old file (and its log), which the path no longer names:
    // kept in the backups folder through SQLite before anything else can happen to it.
    QString kept;
    try {
        const QString copy =
            Repo::backupPath(m_path, QStringLiteral("pre-replace-") + QString::number(Clock::now().toMSecsSinceEpoch()));
        m_repo->saveCopyTo(copy);
        kept = copy;
    } catch (const std::exception &e) {
        qCWarning(lcBackup).noquote() << "cannot keep the session's data:" << e.what();
    }
    toastWithAction(replacedFileText(kept), QStringLiteral("Quit"), [] { QCoreApplication::quit(); });
    return true;
}

QString AppState::replacedFileText(const QString &kept)
{
    const QString where = kept.isEmpty()
        ? QString()
        : QStringLiteral(" Everything up to now is kept in %1.").arg(QDir::toNativeSeparators(kept));
    return QStringLiteral("The data file was replaced or removed by another program, so Hourwell saves nothing "
                          "more.%1 Quit and start Hourwell again to use the file that is there now.")
        .arg(where);
}

bool AppState::attempt(const QString &failed, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << failed << e.what();
        if (reportReplacedFile())
            return false;
        toast(failed + QLatin1Char(' ') + plainReason(e));
    } catch (...) {
        qCWarning(lcStore).noquote() << failed << "unknown error";
        toast(failed);
    }
    return false;
}
