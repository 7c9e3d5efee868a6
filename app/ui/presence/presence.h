#pragma once

#include "services/platform.h"
#include "ui/common/view_model.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QTimer;

// The program outside its window: the tray icon (whether a timer runs, the running task in its
// tooltip, punching in and out from its menu), the global shortcut that punches in on the last
// task or punches out, and closing the window while a timer runs.
class PresenceModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged)

public:

    explicit PresenceModel(AppState *state = nullptr, Platform *platform = nullptr, QObject *parent = nullptr);

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    // Settings: tray ("0" turns the icon off) and global_shortcut ("" for none).
    static bool trayOn(const Repo &repo);
    static QString shortcut(const Repo &repo);

    void load() override;

    // A line of the tray menu was chosen: "punch-out", "punch-in:<entry id>", "open", "quit".
    Q_INVOKABLE void trigger(const QString &id);
    // The global shortcut: punch out, or punch in on the last task.
    Q_INVOKABLE void togglePunch();
    // The window is being closed: true when the program should stay in the tray instead (a timer
    // runs and the icon is shown); the first time it says so in a notification.
    Q_INVOKABLE bool keepRunningOnClose();

signals:
    void platformChanged();
    void showWindow();
    void quitRequested();

protected:
    void notified() override
    {
        registerShortcut();
        refresh();
    }

private:
    QList<TrayItem> menu(const std::optional<Entry> &running) const;
    QString caption(const Entry &entry) const;
    void punchIn(qint64 entryId);
    void punchOut();
    void registerShortcut();

    QPointer<Platform> m_platform;
    QList<QMetaObject::Connection> m_connections;
    QTimer *m_ticker = nullptr;
    bool m_trayShown = false;
    bool m_toldAboutTray = false;
    bool m_registeredShortcut = false;
    QString m_lastTray;  // what the tray shows, to skip rebuilding an unchanged menu
};
