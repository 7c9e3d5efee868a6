#pragma once

#include "services/platform.h"

#include <QObject>
#include <QString>

#include <memory>

// The global shortcut on Linux desktops that offer the freedesktop GlobalShortcuts portal
// (Plasma, recent GNOME): one session with one shortcut, "punch". The desktop owns the binding:
// our combination is only its preferred trigger, and the desktop may ask the user first. Every
// call is asynchronous; without D-Bus the portal is never available.
class PortalShortcuts : public QObject
{
    Q_OBJECT

public:
    explicit PortalShortcuts(QObject *parent = nullptr);
    ~PortalShortcuts() override;

    // Asks the session bus whether the portal has the interface; availableChanged() follows.
    void probe();
    bool available() const { return m_available; }

    // Binds `keys` (Qt's portable text, "Ctrl+Alt+P") in a new session in place of the current
    // one; "" closes the session. bound() reports the outcome for these keys.
    void bind(const QString &keys);

    // "Ctrl+Alt+P" in the portal's trigger notation ("CTRL+ALT+p"); "" when it has none.
    static QString portalTrigger(const QString &keys);

signals:
    void availableChanged();
    void bound(Platform::ShortcutResult result, const QString &keys);
    void activated();

private:
    struct Bus;
    std::unique_ptr<Bus> m_bus;
    bool m_available = false;
};
