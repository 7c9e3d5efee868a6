#include "start.h"

#include "app_state.h"
#include "background_task.h"
#include "core/clock.h"
#include "core/log.h"
#include "store/file_identity.h"
#include "services/desktop_platform.h"
#include "services/graphics_adapter.h"
#include "single_instance.h"
#include "ui/common/product.h"
#include "ui/common/qml_module.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryFile>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int kBackupDelayMs = 800;

bool folderWritable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".hourwell-probe-XXXXXX")));
    return probe.open();
}

// Start-up cannot go on without its data: say why and where, in a plain window. When an intact
// copy exists and the folder can be written, the window offers to put it back; returns the
// copy's path when the user asked for that.
// With a log set aside at this start, the window also offers to open the file with that log.
struct StartupChoice {
    std::optional<QString> copy;  // "Restore this copy"
    bool withLog = false;         // "Open with the set-aside log"
};

StartupChoice showStartupError(const QString &error, const QString &folder, bool offerRestore,
                               const std::optional<QString> &setAsideLog)
{
    std::optional<QString> copy;
    const bool writable = folderWritable(folder);
    if (offerRestore && writable)
        copy = Repo::newestGoodCopy(folder);
    const std::optional<QString> log = writable && setAsideLog && QFile::exists(*setAsideLog) ? setAsideLog : std::nullopt;
    QPushButton *restore = nullptr;
    QPushButton *withLog = nullptr;
    const auto box = startupErrorBox(error, folder, copy, &restore, log, &withLog);
    box->exec();
    if (restore && box->clickedButton() == restore)
        return {copy, false};
    if (withLog && box->clickedButton() == withLog)
        return {std::nullopt, true};
    return {};
}

void showMessage(const QString &title, const QString &text)
{
    messageBox(title, text)->exec();
}

#ifdef Q_OS_UNIX
// SIGTERM (log-off, shut-down, kill), SIGINT and SIGHUP end the program the usual way, through
// the event loop, so the store copies its log into the data file as it closes. The handler only
// writes a byte to a pipe; the loop reads it.
int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

void quitOnEndSignals(QCoreApplication &app)
{
    if (::pipe(g_signalPipe) != 0)
        return;
    for (int fd : g_signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        qCInfo(lcPlatform) << "asked to end: closing the store";
        // exit, not quit: it also ends a message window's loop before the main loop has run.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
#else
void quitOnEndSignals(QCoreApplication &) {}
#endif

}  // namespace

std::unique_ptr<QMessageBox> messageBox(const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Hourwell"), title);
    box->setInformativeText(text);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

std::unique_ptr<QMessageBox> startupErrorBox(const QString &error, const QString &folder,
                                             const std::optional<QString> &restoreCopy, QPushButton **restore,
                                             const std::optional<QString> &setAsideLog, QPushButton **withLog)
{
    auto box = messageBox(QStringLiteral("Hourwell cannot open its data file."),
                          startupProblemText(error, folder, setAsideLog));
    QPushButton *logButton =
        setAsideLog ? box->addButton(QStringLiteral("Open with the set-aside log"), QMessageBox::ActionRole) : nullptr;
    QPushButton *button = restoreCopy ? box->addButton(QStringLiteral("Restore this copy"), QMessageBox::AcceptRole) : nullptr;
    box->addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    if (restore)
        *restore = button;
    if (withLog)
        *withLog = logButton;
    return box;
}

QString startupProblemText(const QString &error, const QString &folder, const std::optional<QString> &setAsideLog)
{
    QString text = QStringLiteral("%1\n\nData folder: %2").arg(error, QDir::toNativeSeparators(folder));
    if (setAsideLog)
        text += QStringLiteral("\n\nThe latest changes, which lay beside the data file, did not look like its own, so "
                               "they were set aside in %1. If that was wrong, \u201cOpen with the set-aside log\u201d "
                               "puts them back and opens the data file with them; the data file as it is now is kept "
                               "in the backups folder first.")
                    .arg(QDir::toNativeSeparators(*setAsideLog));
    if (QDir(folder).exists() && !folderWritable(folder)) {
        // The data file may be perfectly sound: replacing it would be the wrong advice.
        text += QStringLiteral("\n\nThe data folder can\u2019t be written (it may be read-only, or the disk "
                               "full), so Hourwell cannot use its data file there; the file itself may be fine. "
                               "Make the folder writable or free some space, then start Hourwell again.");
        return text;
    }
    // Nothing is replaced without the user's word: the file may still hold what they need, and
    // only they can tell. The window offers the copy; these lines say how to do it by hand.
    if (const std::optional<QString> copy = Repo::newestGoodCopy(folder))
        text += QStringLiteral("\n\nThe newest intact copy of your data is %1. \u201cRestore this copy\u201d puts it "
                               "back and keeps the current data in the backups folder. To do it by hand, quit, move "
                               "hourwell.db, and hourwell.db-wal and hourwell.db-shm where they exist, somewhere "
                               "safe (the last two hold the latest changes, and left beside another file they would "
                               "be mixed into it), and put a copy of that file in their place under the name "
                               "hourwell.db.")
                    .arg(*copy);
    else
        text += QStringLiteral("\n\nNo intact copy was found in the backups folder.");
    return text;
}

std::unique_ptr<AppState> openAppState(const QString &folder, bool verify, std::optional<QString> *setAside)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("The data folder cannot be created.");
    Repo::removeRestoreLeftovers(folder);  // a restore cut short leaves its whole copy behind
    const std::optional<QString> aside =
        setAsideForeignLog(Repo::databasePath(folder), Clock::now().toMSecsSinceEpoch());
    if (setAside && aside)
        *setAside = aside;
    // A log left behind means the last end did not close the store: a crash, a kill, a power
    // cut. Then the whole check, with the foreign keys, not the quick one.
    const bool unclean = QFileInfo(Repo::databasePath(folder) + QStringLiteral("-wal")).size() > 0;
    std::unique_ptr<Repo> repo = Repo::open(folder);
    if (verify)
        Repo::verifyFile(repo->path(), unclean);  // damage is found now, not at the first click
    const bool readOnly = repo->readOnly();
    auto state = std::make_unique<AppState>(std::move(repo), folder);
    state->setUncleanEnd(unclean);
    if (readOnly)
        state->setStartNotice(Repo::newerVersionText(userVersion(state->repo().db())));
    if (aside)
        state->setStartNotice(QStringLiteral("The changes left beside the data file were written for another "
                                             "file (the data file was replaced since), so they were set aside, "
                                             "not applied. They are kept in %1")
                                  .arg(QDir::toNativeSeparators(*aside)));
    return state;
}

BackgroundTask<void> verifyInBackground(const QString &folder, bool full)
{
    return BackgroundTask<void>::run(*QThreadPool::globalInstance(),
                                     [path = Repo::databasePath(folder), full] { Repo::verifyFile(path, full); });
}

QQuickWindow *createMainWindow(QQmlEngine &engine, AppState &state, Platform &platform, const HostHooks &hooks,
                               const std::function<void()> &beforeCreate)
{
    prepareEngine(engine, &state, &platform);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kRootQml)));
    if (!component.isReady()) {
        qCWarning(lcUi).noquote() << component.errorString();
        return nullptr;
    }
    if (beforeCreate)
        beforeCreate();
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        qCWarning(lcUi).noquote() << "the root is not a window:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    window->setGeometry(10, 10, 1280, 820);

    // The day's backup, once, 800 ms after the first frame, in the background; a failure only
    // reaches the log. Frames swapped before the first one is handled queue more calls: the flag
    // lets only the first through.
    auto fired = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, &state, hooks, fired] {
        if (std::exchange(*fired, true))
            return;
        if (hooks.firstFrame)
            hooks.firstFrame(*window);
        if (const QString notice = state.takeStartNotice(); !notice.isEmpty())
            state.toastWithAction(notice, QStringLiteral("OK"), [] {});
        QTimer::singleShot(kBackupDelayMs, &state, [&state] {
            state.backupInBackground(QString(), [](const QString &, const QString &error) {
                if (!error.isEmpty())
                    qCWarning(lcBackup).noquote() << QStringLiteral("backup failed: ") + error;
            });
        });
    }, Qt::QueuedConnection);
    return window;
}

// The software renderer repaints only what changed, where a software rasteriser repaints the
// whole window every frame (once a second while a timer runs); where no adapter opens at all, it
// is the renderer that still shows a window instead of ending the program.
SceneRendererChoice::SceneRendererChoice()
{
    for (const char *chosen : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"}) {
        if (qEnvironmentVariableIsSet(chosen))
            return;
    }
    m_probe = std::make_unique<GraphicsAdapterProbe>();
}

SceneRendererChoice::~SceneRendererChoice() = default;

void SceneRendererChoice::apply()
{
    if (!m_probe)
        return;
    const std::optional<GraphicsAdapter> adapter = m_probe->result();
    m_probe.reset();
    if (adapter && !rasterisesOnCpu(*adapter))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qCInfo(lcPlatform).noquote() << "drawing with Qt Quick's software renderer; the adapter is"
                                 << (adapter ? QString::fromUtf8(adapter->name) : QStringLiteral("missing"));
}

int hourwellMain(int argc, char *argv[], const HostHooks &hooks)
{
    // Qt sizes the scene graph's texture atlas from the screen (1024 pixels square and up), and
    // ours holds only a few icons: 512 square keeps them all and several megabytes of texture
    // memory free. A size the user set wins.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hourwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hourwell"));
    QApplication::setApplicationVersion(product::version);
    registerHourwellQml();
    // Text drawn from hinted glyph images rather than distance fields: crisper at the sizes a
    // form uses, and a frame costs half as much where the scene is rasterised on the CPU (a
    // running timer repaints the window every second).
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

    quitOnEndSignals(app);

    DesktopPlatform platform;
    const QString folder = platform.dataFolder();
    SingleInstance instance(folder);
    instance.setHostGuard(hooks.holdInstance);
    QDir().mkpath(folder);  // a folder that cannot be made is reported by openAppState below
    switch (instance.claim()) {
    case SingleInstance::Claim::Ours:
        break;
    case SingleInstance::Claim::OtherRuns:
        return 0;  // the running one has been asked to come forward
    case SingleInstance::Claim::Stuck:
        qCWarning(lcPlatform).noquote() << "the data folder's lock is stuck:" << instance.lockPath();
        showMessage(QStringLiteral("Hourwell cannot start."), instance.stuckText());
        return 2;
    }
    // Read while the store opens and the window's QML compiles.
    SceneRendererChoice renderer;
    std::unique_ptr<AppState> state;
    QString restoredNotice;
    bool mayRestore = true;
    // A store that cannot be used: says why and, once, offers the newest intact copy. True when
    // that copy is now in place; false when start-up ends.
    std::optional<QString> setAsideLog;
    const auto recover = [&](const QString &error) {
        const StartupChoice choice = showStartupError(error, folder, mayRestore, setAsideLog);
        if (choice.withLog) {
            try {
                const QString saved = Repo::reopenWithSetAsideLog(folder, *setAsideLog);
                restoredNotice = QStringLiteral("Opened with the changes that had been set aside (%1). The data file "
                                                "as it was without them is kept in %2.")
                                     .arg(QDir::toNativeSeparators(*setAsideLog), QDir::toNativeSeparators(saved));
                setAsideLog.reset();
                return true;
            } catch (const std::exception &failed) {
                showMessage(QStringLiteral("The set-aside log could not be put back."),
                            QStringLiteral("%1\n\nNothing was changed. Data folder: %2")
                                .arg(plainReason(failed), QDir::toNativeSeparators(folder)));
                return false;
            }
        }
        const std::optional<QString> copy = choice.copy;
        if (!copy)
            return false;
        mayRestore = false;  // once: a copy that passed the checks and still fails ends here
        try {
            const QString saved = Repo::restoreOver(folder, *copy);
            restoredNotice = QStringLiteral("Restored %1. The data it replaced is kept in %2.")
                                 .arg(QDir::toNativeSeparators(*copy), QDir::toNativeSeparators(saved));
            return true;
        } catch (const std::exception &failed) {
            const QString reason = dynamic_cast<const NotABackup *>(&failed)
                ? static_cast<const NotABackup &>(failed).reason()
                : plainReason(failed);
            showMessage(QStringLiteral("The copy could not be restored."),
                        QStringLiteral("%1\n\nNothing was changed. Data folder: %2")
                            .arg(reason, QDir::toNativeSeparators(folder)));
            return false;
        }
    };
    std::unique_ptr<QQmlEngine> engine;
    QQuickWindow *window = nullptr;
    while (!window) {
        // The first open leaves the check of every page to a thread of its own while the window
        // is built (a large store takes a good part of the start); a restored copy is checked
        // before anything else, as the restore itself checked it.
        BackgroundTask<void> check;
        try {
            state = openAppState(folder, !mayRestore, &setAsideLog);
            if (mayRestore)
                check = verifyInBackground(folder, state->uncleanEnd());
        } catch (const std::exception &e) {
            state.reset();
            if (!recover(QString::fromUtf8(e.what())))
                return 1;
            continue;
        }
        // An engine per store: its singletons hold the state it was prepared with.
        engine = std::make_unique<QQmlEngine>();
        QObject::connect(engine.get(), &QQmlEngine::quit, &app, &QCoreApplication::quit);
        window = createMainWindow(*engine, *state, platform, hooks, [&renderer] { renderer.apply(); });
        const QString damage = check.valid() ? check.wait().what() : QString();
        if (!damage.isEmpty()) {
            // Not shown yet: the user sees the message, as with any store that cannot be opened.
            delete window;
            window = nullptr;
            engine.reset();
            state.reset();
            if (!recover(damage))
                return 1;
            continue;
        }
        if (!window)
            return 1;
    }
    if (!restoredNotice.isEmpty())
        state->setStartNotice(restoredNotice);
    if (hooks.sessionEnd)
        hooks.sessionEnd([guarded = QPointer<AppState>(state.get())] {
            if (guarded)
                guarded->finishWrites();
        });
    if (hooks.presence)
        hooks.presence(platform, *window);
    if (hooks.beforeShow)
        hooks.beforeShow(*window);
    QObject::connect(&instance, &SingleInstance::raiseRequested, window, [window] {
        if (window->windowState() & Qt::WindowMinimized)
            window->showNormal();
        else
            window->show();
        window->raise();
        window->requestActivate();
    });
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
