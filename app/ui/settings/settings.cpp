/*
 * Turns the stored seller identity and e-invoice choice into the texts and flags the settings page
 * shows, and runs the page's data actions. load() fills the cached members and emits changed(); a
 * write to the store shows up in them only after another load(). Restoring is split into steps for
 * the view: pick a file, ask the question, then call restore() with the same path. An export reads
 * its rows on the calling thread, writes them on a pool thread and reports back through the app
 * state. Without a state, the writes and data actions do nothing.
 */
#include "ui/settings/settings.h"

#include "core/business.h"
#include "core/clock.h"
#include "core/einvoice.h"
#include "core/log.h"
#include "documents/time_export.h"
#include "services/platform.h"
#include "ui/common/product.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// An export shorter than this shows no progress at all.
constexpr int kProgressDelayMs = 300;

}  // namespace

SettingsModel::SettingsModel(AppState *state, Platform *platform, QObject *parent)
    : ViewModel(parent), m_platform(platform)
{
    setState(state);
}

SettingsModel::~SettingsModel() = default;

void SettingsModel::setPlatform(Platform *platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit platformChanged();
}

void SettingsModel::load()
{
    if (!state())
        return;
    const Repo &repo = state()->repo();
    const SellerIdentity seller = repo.seller();
    m_business = seller.name.isEmpty() ? QStringLiteral("Name and address not set")
                                       : seller.name + QStringLiteral(" · ") + seller.country.name;
    // The tax text may span several lines but the row is one line, so "A\nB" is shown as "A · B".
    const QString tax = seller.taxText();
    m_tax = tax.isEmpty() ? QStringLiteral("None yet") : QString(tax).replace(u'\n', QStringLiteral(" · "));
    QStringList bank;
    // Only the second part of each pair goes into the summary; the first is dropped.
    for (const auto &line : seller.bankLines())
        bank << line.second;
    m_bankMissing = bank.isEmpty();
    m_bank = m_bankMissing ? QStringLiteral("Not set: clients won\u2019t see how to pay you") : bank.join(QStringLiteral(" · "));
    // The leading :: is needed: inside the class the plain name finds the member getter, which
    // takes no arguments.
    m_attachFacturX = ::attachFacturX(seller, repo.stored(settings::AttachFacturX));
    emit changed();
}

void SettingsModel::setAttachFacturX(bool on)
{
    if (!state())
        return;
    // m_attachFacturX is assigned only in load(), so after a failed write it still holds the
    // earlier value, which changed() makes the view read again.
    if (state()->attempt(QStringLiteral("Not saved."),
                         [&] { state()->repo().set(settings::AttachFacturX, on); }))
        state()->notify();
    else
        emit changed();  // the switch goes back to what is stored
}

QString SettingsModel::versionTitle() const
{
    return product::versionLine();
}

QString SettingsModel::siteAddress() const
{
    return product::site;
}

void SettingsModel::backUp()
{
    if (state())
        state()->backupNow();
}

QString SettingsModel::chooseRestoreFile()
{
    if (!m_platform)
        return QString();
    // The copies a user restores are usually the program's own, deep inside a hidden folder.
    const QString backups = state() ? QDir(state()->dataFolder()).filePath(QStringLiteral("backups")) : QString();
    return m_platform->openFile(FileKind::Restore, QStringLiteral("Restore from a backup file"),
                                {QStringLiteral("Hourwell backup (*.db)")}, backups);
}

QString SettingsModel::restoreQuestion(const QString &path) const
{
    return QStringLiteral("Everything in Hourwell will be replaced with ") + QFileInfo(path).fileName()
        + QStringLiteral(". Your current data is backed up first.");
}

bool SettingsModel::restore(const QString &path)
{
    if (!state() || path.isEmpty())
        return false;
    // Kept in a local because this model can be destroyed during the restore; from the attempt
    // onwards only locals are used, never a member or state().
    QPointer<AppState> app = state();
    QString saved;
    std::optional<QString> notABackup;
    // A file refused as NotABackup is caught inside the lambda, so attempt() sees a normal return
    // and `done` is true. Other exceptions pass through to attempt(), under the "Restore failed:"
    // heading. Success therefore needs both `done` and an empty notABackup.
    const bool done = app->attempt(QStringLiteral("Restore failed:"), [&] {
        try {
            saved = app->restore(path);
        } catch (const NotABackup &e) {
            qCWarning(lcBackup).noquote() << "restore refused:" << path << e.what() << e.reason();
            notABackup = AppState::notABackupText(e);
        }
    });
    // The restore notified every screen; this model may be gone with the screen it served, but
    // the app state outlives both.
    if (!app || !done)
        return false;
    if (notABackup) {
        app->toast(*notABackup);
        return false;
    }
    app->toast(QStringLiteral("Restored. Previous data saved to ") + saved);
    return true;
}

void SettingsModel::exportCsv()
{
    if (!state() || !m_platform || m_running)
        return;
    const QString path = m_platform->saveFile(FileKind::Csv, QStringLiteral("Export to CSV"),
                                              timeexport::fileName(Clock::now().date()),
                                              {QStringLiteral("CSV files (*.csv)")});
    if (path.isEmpty())
        return;
    // The rows are read here, on the store's thread; only the formatting and the writing move.
    auto rows = std::make_shared<QList<ExportRow>>();
    if (!state()->attempt(QStringLiteral("Export failed:"), [&] { *rows = state()->repo().exportRows(); }))
        return;

    QPointer<AppState> app = state();
    QPointer<SettingsModel> self = this;
    // The worker captures only the shared rows and the path, never this model, so it can outlive
    // the screen. The completion handler shares the same list, which keeps it alive for the count
    // in the toast.
    m_export = BackgroundTask<void>::run(*QThreadPool::globalInstance(), [rows, path] { timeexport::write(*rows, path); });
    // Delivered to the app state: the export finishes even when the screen that started it is gone.
    m_export.then(app, [self, app, rows, path](const BackgroundTask<void>::Outcome &outcome) {
        if (self) {
            self->m_running = false;
            if (self->m_exporting) {
                self->m_exporting = false;
                emit self->exportingChanged();
            }
        }
        if (!outcome.ok()) {
            qCWarning(lcStore).noquote() << "export failed:" << outcome.what();
            app->toast(QStringLiteral("Export failed: ") + outcome.what());
        } else {
            app->toast(QStringLiteral("Exported %1 entries to %2").arg(rows->size()).arg(QFileInfo(path).fileName()));
        }
    });
    // With `this` as context, the timer is dropped if the model goes first. A write done after 120
    // ms never shows progress; one of 900 ms shows it from about 300 ms until its completion is
    // delivered. isFinished() also covers work that has ended but whose handler has not run yet.
    QTimer::singleShot(kProgressDelayMs, this, [this] {
        if (!m_export.isFinished() && m_running && !m_exporting) {
            m_exporting = true;
            emit exportingChanged();
        }
    });
    m_running = true;
}

bool SettingsModel::openPrivacy()
{
    return m_platform && m_platform->openUrl(QUrl(product::privacyUrl));
}

bool SettingsModel::openHome()
{
    return m_platform && m_platform->openUrl(QUrl(product::homeUrl));
}
