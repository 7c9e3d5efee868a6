#pragma once

#include "services/platform.h"

#include <QIcon>
#include <QVariant>
#include <functional>
#include <optional>

// The platform of the running program: Qt's dialogs and desktop services, the application data
// folder, and the system's light or dark setting. Qt 6.5 and later report the setting through
// QStyleHints::colorScheme; on Qt 6.4 it comes from the freedesktop appearance portal on Linux
// and from the registry value AppsUseLightTheme on Windows.
class QMenu;

class DesktopPlatform : public Platform
{
    Q_OBJECT

public:
    explicit DesktopPlatform(QObject *parent = nullptr);
    ~DesktopPlatform() override;

    QString dataFolder() override;
    QString openFile(FileKind kind, const QString &title, const QStringList &filters,
                     const QString &preferredFolder = QString()) override;
    QString saveFile(FileKind kind, const QString &title, const QString &proposedName,
                     const QStringList &filters) override;
    bool printPdf(const QString &pdfPath, const QString &jobName) override;
    bool openUrl(const QUrl &url) override;

    // Presence (desktop_presence.cpp): idle time from the X11 screen-saver extension, the lock
    // from the screensaver's ActiveChanged, sleep from logind's PrepareForSleep, the tray icon
    // through QSystemTrayIcon. A host adds what its system offers instead (setHostPresence).
    void watchIdle(int minutes) override;
    bool idleOffered() const override;
    bool trayOffered() const override;
    void setTray(bool visible, bool running, const QString &tooltip, const QList<TrayItem> &items) override;
    void showNotification(const QString &title, const QString &text) override;
    bool globalShortcutOffered() const override;
    void setGlobalShortcut(const QString &keys) override;

    // The tray icon's picture and menu as last set (the menu is null before setTray showed it):
    // for the screenshot tool.
    static QIcon trayIcon(bool running);
    QMenu *trayMenu() const;

    struct HostPresence {
        // Milliseconds since the last keyboard or mouse input; std::nullopt when unknown.
        std::function<std::optional<qint64>()> idleMs;
        // Registers `keys` in place of the current combination ("" removes it); a refused
        // combination leaves the current one in place.
        std::function<ShortcutResult(const QString &keys)> setShortcut;
    };
    void setHostPresence(HostPresence presence);
    // What the host's system reports.
    void reportLocked(bool locked) { emit sessionLockChanged(locked); }
    void reportSleeping(bool sleeping) { emit sleepChanged(sleeping); }
    void reportShortcutPressed() { emit globalShortcutPressed(); }

    // The portal's "color-scheme" value (1 = prefer dark, 2 = prefer light, 0 = no preference),
    // possibly wrapped in D-Bus variants, as a dark flag; std::nullopt when it says nothing.
    static std::optional<bool> darkFromPortal(const QVariant &value);

private slots:
    void screenSaverActiveChanged(bool active);
    void prepareForSleep(bool sleeping);

private:
    void portalSettingChanged(const QString &ns, const QString &key, const QVariant &value);
    void watchSystem();
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_fromPalette = false;  // no better source: guess from the application palette
    struct Windows;
    Windows *m_windows = nullptr;
    struct Presence;
    Presence *presence();
    static void destroyPresence(Presence *presence);
    Presence *m_presence = nullptr;
};
