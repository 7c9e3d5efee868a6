// The hourwell executable: everything lives in the application module (hourwellMain); on
// Windows the host adds the console, COM, the UTF-8 command line, the title-bar theme, DPI
// placement and showing the window with its first frame. `hourwell --version` prints the
// version and the build's commit and starts nothing.

#include "start.h"
#include "ui/common/product.h"

#include <cstdio>
#include <cstring>

namespace {

// Answers --version before any window or display is needed.
bool printVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", product::versionLine().toUtf8().constData());
            return true;
        }
    }
    return false;
}

}  // namespace

#if defined(_WIN32)
#include "services/desktop_platform.h"
#include "win32/host_pure.h"
#include "win32/presence_win.h"
#include "win32/win32_host.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QQuickWindow>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands the window messages about the user's presence (lock, sleep, the global shortcut) to
// the platform.
class PresenceFilter : public QAbstractNativeEventFilter
{
public:
    PresenceFilter(DesktopPlatform &platform, HWND window) : m_platform(platform), m_window(window), m_hotKey(window)
    {
        hostwin::watchSession(window);
    }
    ~PresenceFilter() override { hostwin::unwatchSession(m_window); }

    hostwin::GlobalHotKey &hotKey() { return m_hotKey; }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        switch (hostwin::presenceMessage(msg->message, msg->wParam, m_hotKey.hotKeyId())) {
        case hostwin::PresenceMessage::Locked:
            m_platform.reportLocked(true);
            break;
        case hostwin::PresenceMessage::Unlocked:
            m_platform.reportLocked(false);
            break;
        case hostwin::PresenceMessage::Sleeping:
            m_platform.reportSleeping(true);
            break;
        case hostwin::PresenceMessage::Resumed:
            m_platform.reportSleeping(false);
            break;
        case hostwin::PresenceMessage::HotKey:
            m_platform.reportShortcutPressed();
            return true;
        case hostwin::PresenceMessage::None:
            break;
        }
        return false;
    }

private:
    DesktopPlatform &m_platform;
    HWND m_window;
    hostwin::GlobalHotKey m_hotKey;
};

// Log-off and shut-down may end the process without the usual way out: the store copies its log
// into the data file as soon as the end is announced, so the data file alone is whole.
class SessionEndFilter : public QAbstractNativeEventFilter
{
public:
    explicit SessionEndFilter(std::function<void()> finish) : m_finish(std::move(finish)) {}

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (hostwin::endsSession(msg->message, msg->wParam) && m_finish)
            m_finish();
        return false;  // Qt's own handling (and its answer to the query) goes on
    }

private:
    std::function<void()> m_finish;
};

void addPresence(DesktopPlatform &platform, QQuickWindow &window)
{
    // The platform keeps the filter (through setShortcut below) for as long as it lives.
    auto filter = std::make_shared<PresenceFilter>(platform, reinterpret_cast<HWND>(window.winId()));
    qApp->installNativeEventFilter(filter.get());
    QObject::connect(&platform, &QObject::destroyed, [raw = filter.get()] { qApp->removeNativeEventFilter(raw); });
    DesktopPlatform::HostPresence host;
    host.idleMs = []() -> std::optional<qint64> {
        if (const auto ms = hostwin::idleMs())
            return qint64(*ms);
        return std::nullopt;
    };
    host.setShortcut = [filter](const QString &keys) {
        switch (filter->hotKey().set(keys.toStdString())) {
        case hostwin::GlobalHotKey::Result::Registered:
            return Platform::ShortcutRegistered;
        case hostwin::GlobalHotKey::Result::Taken:
            return Platform::ShortcutTaken;
        case hostwin::GlobalHotKey::Result::Invalid:
            break;
        }
        return Platform::ShortcutInvalid;
    };
    platform.setHostPresence(std::move(host));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    hostwin::attachConsole();
    hostwin::ComApartment com;

    // Qt expects argv[0]; the arguments after it are the ones Windows passed, in UTF-8.
    std::vector<std::string> arguments = hostwin::commandLineArguments();
    std::string program = "hourwell";
    std::vector<char *> argv{program.data()};
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;
    if (printVersion(argc, argv.data()))
        return 0;

    HostHooks hooks;
    hooks.beforeShow = [](QQuickWindow &window) {
        const HWND hwnd = reinterpret_cast<HWND>(window.winId());
        hostwin::placeWindow(hwnd, 10, 10, 1280, 820);
        hostwin::followTitleBarTheme(hwnd);
        hostwin::cloak(hwnd, true);
    };
    hooks.presence = addPresence;
    // Lives until the process ends: the hooks outlive hourwellMain's application object.
    auto sessionEnd = std::make_shared<std::unique_ptr<SessionEndFilter>>();
    hooks.sessionEnd = [sessionEnd](std::function<void()> finish) {
        *sessionEnd = std::make_unique<SessionEndFilter>(std::move(finish));
        qApp->installNativeEventFilter(sessionEnd->get());
    };
    hooks.firstFrame = [](QQuickWindow &window) {
        hostwin::cloak(reinterpret_cast<HWND>(window.winId()), false);
    };
    // Held until the process ends (the hooks outlive hourwellMain).
    auto instanceMutex = std::make_shared<std::unique_ptr<hostwin::InstanceMutex>>();
    hooks.holdInstance = [instanceMutex](const QString &name) {
        *instanceMutex = std::make_unique<hostwin::InstanceMutex>(name.toStdWString());
        return (*instanceMutex)->held();
    };
    return hourwellMain(argc, argv.data(), hooks);
}

#else

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    if (printVersion(argc, argv))
        return 0;
    // The installed desktop file's name, so a Wayland dock groups the window under its entry
    // (on X11 the entry's StartupWMClass matches the window's class, "Hourwell").
    QGuiApplication::setDesktopFileName(QStringLiteral("app.hourwell.Hourwell"));
    return hourwellMain(argc, argv);
}

#endif
