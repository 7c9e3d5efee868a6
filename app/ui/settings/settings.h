#pragma once

#include "background_task.h"
#include "ui/common/view_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Platform;

// The Settings destination: what invoices say about the user (three summary rows), the data
// actions (back up, restore, export to CSV) and the About rows.
class SettingsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(QString businessSubtitle READ businessSubtitle NOTIFY changed)
    Q_PROPERTY(QString taxSubtitle READ taxSubtitle NOTIFY changed)
    Q_PROPERTY(QString bankSubtitle READ bankSubtitle NOTIFY changed)
    // No bank details: the subtitle is a warning, shown in the accent colour.
    Q_PROPERTY(bool bankMissing READ bankMissing NOTIFY changed)
    Q_PROPERTY(QString dataFolder READ dataFolder NOTIFY changed)
    Q_PROPERTY(QString versionTitle READ versionTitle CONSTANT)
    Q_PROPERTY(QString siteAddress READ siteAddress CONSTANT)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    // "Attach e-invoice data (Factur-X)": the stored choice, else on for a business in the EU.
    Q_PROPERTY(bool attachFacturX READ attachFacturX WRITE setAttachFacturX NOTIFY changed)

public:
    explicit SettingsModel(AppState *state = nullptr, Platform *platform = nullptr, QObject *parent = nullptr);
    ~SettingsModel() override;

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    void load() override;

    QString businessSubtitle() const { return m_business; }
    QString taxSubtitle() const { return m_tax; }
    QString bankSubtitle() const { return m_bank; }
    bool bankMissing() const { return m_bankMissing; }
    QString dataFolder() const { return state() ? state()->dataFolder() : QString(); }
    QString versionTitle() const;
    QString siteAddress() const;
    bool exporting() const { return m_exporting; }
    bool attachFacturX() const { return m_attachFacturX; }
    // Stores the choice ("1" or "0"), so it no longer follows the business's country.
    void setAttachFacturX(bool on);

    // "Back up now": a copy tagged manual-<ms> in the backups folder, made in the background
    // (AppState::backupNow), and a toast either way once it is done.
    Q_INVOKABLE void backUp();
    // Restore, first half: the file dialog. The chosen path, or "" when cancelled.
    Q_INVOKABLE QString chooseRestoreFile();
    // The confirmation's message for `path`.
    Q_INVOKABLE QString restoreQuestion(const QString &path) const;
    // Restore, second half (after the confirmation): replaces all data, toasts the outcome.
    Q_INVOKABLE bool restore(const QString &path);
    // "Export to CSV": asks where, then writes every finished entry off the UI thread; a toast
    // with the count (or the reason) when done.
    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE bool openPrivacy();
    Q_INVOKABLE bool openHome();

signals:
    void changed();
    void platformChanged();
    void exportingChanged();

private:
    QPointer<Platform> m_platform;
    QString m_business;
    QString m_tax;
    QString m_bank;
    bool m_bankMissing = false;
    bool m_attachFacturX = false;
    bool m_exporting = false;  // shown: the export has taken longer than a moment
    bool m_running = false;
    BackgroundTask<void> m_export;  // the last export started
};
