// The desktop platform's presence: idle time, lock and sleep reports, the tray icon, system
// notifications and the global shortcut.

#include "core/log.h"
#include "services/desktop_platform.h"
#include "services/idle_watch.h"
#include "services/portal_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#if defined(HW_HAVE_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#endif

#if defined(HW_HAVE_XSS)
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace {

// Idle is sampled, not signalled, so idleStarted() and idleEnded() can come up to about five
// seconds after the moment itself.
constexpr int kIdlePollMs = 5000;

}  // namespace

// The program's dial, with the accent dot while a timer runs.
QIcon DesktopPlatform::trayIcon(bool running)
{
    QIcon icon;
    // Each size is painted afresh from fractions of `size` instead of scaling one picture. At 16
    // pixels the ring's pen is 1.6 wide and its box runs from 1.28 to 14.72; half the pen lies
    // outside that box and still fits the pixmap.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        p.setPen(QPen(QColor(0x1B, 0x1F, 0x2A), s * 0.1));
        p.setBrush(QColor(0xEC, 0xE8, 0xDF));
        p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.24));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.68, s * 0.5));
        if (running) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF, 0x7A, 0x45));
            // Drawn last, so the dot covers the ring and the dial at the lower right, from 0.56 to
            // 0.98 of the size.
            p.drawEllipse(QRectF(s * 0.56, s * 0.56, s * 0.42, s * 0.42));
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

struct DesktopPlatform::Presence {
    DesktopPlatform *owner = nullptr;
    HostPresence host;
    IdleWatch idle;
    QTimer poll;
    QSystemTrayIcon *tray = nullptr;
    QMenu *menu = nullptr;
    PortalShortcuts *portal = nullptr;  // Linux desktops' global shortcuts, when no host offers them
#if defined(HW_HAVE_XSS)
    Display *display = nullptr;
    XScreenSaverInfo *info = nullptr;
#endif

    ~Presence()
    {
        // These objects have no QObject parent, so they are deleted here. The tray icon goes
        // before the menu, because it points to the menu through setContextMenu() without owning
        // it. Whatever was not created is null, which delete accepts.
        delete portal;
        delete tray;
        delete menu;
#if defined(HW_HAVE_XSS)
        if (info)
            XFree(info);
        if (display)
            XCloseDisplay(display);
#endif
    }

    // Milliseconds since the last input. A reading function set by the host wins over the X
    // server; with neither, the result is empty, which idleOffered() reports as not offered and
    // the poll timer skips.
    std::optional<qint64> idleMs()
    {
        if (host.idleMs)
            return host.idleMs();
#if defined(HW_HAVE_XSS)
        if (display && info && XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
            return qint64(info->idle);
#endif
        return std::nullopt;
    }
};

// Builds the shared state on first use and returns the same object afterwards, so the signal
// connections below are made once. The poll timer gets its interval here but is started by
// watchIdle().
DesktopPlatform::Presence *DesktopPlatform::presence()
{
    if (m_presence)
        return m_presence;
    m_presence = new Presence;
    m_presence->owner = this;
#if defined(HW_HAVE_XSS)
    // Our own connection, so idle time is known whatever Qt platform plug-in draws the window
    // (none on a Wayland session without Xwayland: then idle is not offered).
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        m_presence->display = XOpenDisplay(nullptr);
        // The query needs somewhere to write these two numbers; nothing reads them. Without the
        // extension `info` stays null and idleMs() skips the X server.
        int event = 0;
        int error = 0;
        if (m_presence->display && XScreenSaverQueryExtension(m_presence->display, &event, &error))
            m_presence->info = XScreenSaverAllocInfo();
    }
#endif
    m_presence->poll.setInterval(kIdlePollMs);
    connect(&m_presence->poll, &QTimer::timeout, this, [this] {
        const std::optional<qint64> ms = m_presence->idleMs();
        // A missing reading is dropped, not passed on as zero: IdleWatch would take the fall to
        // zero for new input and end the idle stretch.
        if (!ms)
            return;
        // With a threshold of 5 minutes (300000 ms), readings of 298000, 303000 and 2000 give
        // nothing, then idleStarted(303000), then idleEnded(2000).
        if (const auto event = m_presence->idle.poll(*ms))
            *event == IdleWatch::Event::Began ? emit idleStarted(*ms) : emit idleEnded(*ms);
    });
#if defined(HW_HAVE_DBUS)
    // The lock screen: freedesktop's screensaver (KDE, Xfce, ...) and GNOME's. Sleep: logind.
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        // The empty service name accepts the signal from whichever program sends it on this path,
        // so one slot serves both desktops and no lock service has to be running yet.
        session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
        session.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    }
    m_presence->portal = new PortalShortcuts;
    connect(m_presence->portal, &PortalShortcuts::availableChanged, this, &Platform::offersChanged);
    connect(m_presence->portal, &PortalShortcuts::bound, this, [this](ShortcutResult result, const QString &keys) {
        if (result != ShortcutRegistered)
            qCInfo(lcPlatform).noquote() << "global shortcut" << keys << "refused:" << result;
        emit globalShortcutResult(result, keys);
    });
    connect(m_presence->portal, &PortalShortcuts::activated, this, &Platform::globalShortcutPressed);
    // Asks after the signals are connected. The answer comes later through the event loop, and
    // until then globalShortcutOffered() is false unless the host registers shortcuts itself.
    m_presence->portal->probe();
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(prepareForSleep(bool)));
    }
#endif
    return m_presence;
}

// Null until setTray() has first been called with `visible` true; asking for the menu does not
// create it.
QMenu *DesktopPlatform::trayMenu() const
{
    return m_presence ? m_presence->menu : nullptr;
}

void DesktopPlatform::destroyPresence(Presence *presence)
{
    delete presence;
}

// Functions given here take precedence over the X server and the portal from the next call on, so
// what is offered may change at once.
void DesktopPlatform::setHostPresence(HostPresence host)
{
    presence()->host = std::move(host);
    emit offersChanged();
}

void DesktopPlatform::screenSaverActiveChanged(bool active)
{
    emit sessionLockChanged(active);
}

void DesktopPlatform::prepareForSleep(bool sleeping)
{
    emit sleepChanged(sleeping);
}

bool DesktopPlatform::idleOffered() const
{
    // The state is created lazily, which a const method can do only through the cast. The answer
    // comes from a fresh reading, so it can change between calls.
    return const_cast<DesktopPlatform *>(this)->presence()->idleMs().has_value();
}

// A new threshold applies from the next reading. A running timer is left alone, since start()
// would begin its interval again and delay that reading. With 0 an idle stretch in progress is
// forgotten without an idleEnded().
void DesktopPlatform::watchIdle(int minutes)
{
    Presence *p = presence();
    p->idle.setThreshold(minutes);
    if (minutes > 0 && !p->poll.isActive())
        p->poll.start();
    else if (minutes <= 0)
        p->poll.stop();
}

bool DesktopPlatform::trayOffered() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void DesktopPlatform::setTray(bool visible, bool running, const QString &tooltip, const QList<TrayItem> &items)
{
    Presence *p = presence();
    if (!visible) {
        // Hiding keeps the icon and its menu for the next time; a tray that was never shown is not
        // created just to be hidden.
        if (p->tray)
            p->tray->hide();
        return;
    }
    if (!p->tray) {
        p->tray = new QSystemTrayIcon;
        p->menu = new QMenu;
        p->tray->setContextMenu(p->menu);
        connect(p->tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Opening the context menu and middle clicks also arrive as activations and are left
            // out here.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                emit trayActivated();
        });
        connect(p->tray, &QSystemTrayIcon::messageClicked, this, &Platform::trayActivated);
    }
    p->tray->setIcon(trayIcon(running));
    p->tray->setToolTip(tooltip);
    // The menu is rebuilt on each visible update. clear() deletes the actions the menu owns, and
    // their connections go with them, so old entries cannot fire twice.
    p->menu->clear();
    for (const TrayItem &item : items) {
        if (item.separatorBefore)
            p->menu->addSeparator();
        QAction *action = p->menu->addAction(item.text);
        // Copied for the lambda, which runs long after `items` and the loop's reference are gone.
        const QString id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { emit trayItemTriggered(id); });
    }
    p->tray->show();
}

void DesktopPlatform::showNotification(const QString &title, const QString &text)
{
    Presence *p = presence();
    if (p->tray && p->tray->isVisible()) {
        p->tray->showMessage(title, text, QSystemTrayIcon::Information);
        return;
    }
#if defined(HW_HAVE_DBUS)
    // Without the tray icon, straight to the desktop's notification service.
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The casts fix the D-Bus types: the service matches the call by its signature, so the
    // replaced id must be unsigned and the timeout a signed int. -1 leaves the display time to the
    // desktop.
    notify << QStringLiteral("Hourwell") << uint(0) << QString() << title << text << QStringList() << QVariantMap()
           << int(-1);
    QDBusConnection::sessionBus().call(notify, QDBus::NoBlock);
#endif
}

// `portal` is null in a build without D-Bus, hence the check. The answer can turn true after
// start-up, which offersChanged() announces.
bool DesktopPlatform::globalShortcutOffered() const
{
    Presence *p = const_cast<DesktopPlatform *>(this)->presence();
    return p->host.setShortcut || (p->portal && p->portal->available());
}

void DesktopPlatform::setGlobalShortcut(const QString &keys)
{
    Presence *p = presence();
    if (!p->host.setShortcut && p->portal && p->portal->available()) {
        p->portal->bind(keys);  // the answer comes through PortalShortcuts::bound
        return;
    }
    if (!p->host.setShortcut) {
        // With nothing that could register keys, removing them counts as done, while asking for a
        // combination is refused.
        emit globalShortcutResult(keys.isEmpty() ? ShortcutRegistered : ShortcutNotOffered, keys);
        return;
    }
    // The host answers directly, so globalShortcutResult() is emitted before this method returns,
    // unlike on the portal's path above.
    const ShortcutResult result = p->host.setShortcut(keys);
    if (result != ShortcutRegistered)
        qCInfo(lcPlatform).noquote() << "global shortcut" << keys << "refused:" << result;
    emit globalShortcutResult(result, keys);
}
