#pragma once

#include "background_task.h"

#include <functional>
#include <memory>
#include <optional>

class AppState;
class DesktopPlatform;
class Platform;
class QQmlEngine;
class QQuickWindow;
class QString;

// What the host adds to the window on its operating system (Windows: title-bar theme, DPI
// placement, showing the window only with its first frame).
struct HostHooks {
    // Called with the created window before it is shown.
    std::function<void(QQuickWindow &)> beforeShow;
    // Called once, when the window's first frame has been drawn.
    std::function<void(QQuickWindow &)> firstFrame;
    // Called with the platform and the created window: adds the system's idle time, lock and
    // sleep reports and global shortcut (DesktopPlatform::setHostPresence).
    std::function<void(DesktopPlatform &, QQuickWindow &)> presence;
    // Called with the single-instance name (per user and data folder) before the lock file is
    // tried; holds the system's own guard for the rest of the process (Windows: a named mutex).
    // False when another process holds it: this start then only raises that one's window.
    std::function<bool(const QString &name)> holdInstance;
    // Called once the store is open, with what copies its log into the data file; the host
    // calls that when the session ends (Windows: log-off and shut-down messages), since the
    // process may be ended then without its usual way out.
    std::function<void(std::function<void()> finishWrites)> sessionEnd;
};

// The application's entry: finds the data folder, opens the store, shows the window and makes
// the day's backup shortly after the first frame. Returns the process exit code: 0 after the
// window was closed, 1 when the data file cannot be opened or the window cannot be created.
int hourwellMain(int argc, char *argv[], const HostHooks &hooks = {});

// The steps of hourwellMain, for tests.

class GraphicsAdapterProbe;
// Where the only graphics adapter draws on the CPU, or none opens, the window is drawn by Qt
// Quick's software renderer. A renderer the user named in Qt's variables (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND) wins. The adapter is read beside the rest of start-up: the choice is made
// after the application object and applied before the first window.
class SceneRendererChoice
{
public:
    SceneRendererChoice();
    ~SceneRendererChoice();
    // Waits for the adapter and applies the choice; once, later calls do nothing.
    void apply();

private:
    std::unique_ptr<GraphicsAdapterProbe> m_probe;
};

// What the start-up message window says when the store in `folder` cannot be used: the error,
// the data folder, and either the newest backup copy that passes the checks a restore makes
// (with how to put it back by hand) or, when the folder cannot be written, that the file itself
// may be fine.
QString startupProblemText(const QString &error, const QString &folder,
                           const std::optional<QString> &setAsideLog = std::nullopt);

class QMessageBox;
class QPushButton;
// The start-up's message windows, built but not shown: the damaged store's (with "Restore this
// copy" when `restoreCopy` is given; `restore` receives that button) and a plain one.
// With `setAsideLog` (a log set aside at this start) it also offers "Open with the set-aside log"
// (`withLog` receives that button).
std::unique_ptr<QMessageBox> startupErrorBox(const QString &error, const QString &folder,
                                             const std::optional<QString> &restoreCopy, QPushButton **restore,
                                             const std::optional<QString> &setAsideLog = std::nullopt,
                                             QPushButton **withLog = nullptr);
std::unique_ptr<QMessageBox> messageBox(const QString &title, const QString &text);

// Opens (creating when missing) the store in `folder` and, unless `verify` is false, checks it
// for damage; throws what Repo::open and Repo::verify throw. First removes what an interrupted
// restore left and sets aside a log that does not belong to the data file (the state's
// startNotice() says so, and `setAside` receives its new name, also when the open then fails).
std::unique_ptr<AppState> openAppState(const QString &folder, bool verify = true,
                                       std::optional<QString> *setAside = nullptr);

// Repo::verifyFile's check of the data file in `folder`, in the background: it fails with what
// Repo::verifyFile throws. Start-up builds the window meanwhile and shows it only once the check
// has passed.
// With `full`, the whole check (after an unclean end).
BackgroundTask<void> verifyInBackground(const QString &folder, bool full = false);

// Loads the root window into `engine` (prepared for `state` and `platform`), places it at
// (10, 10) with 1280 x 820 logical pixels, and arranges the backup 800 ms after its first frame.
// Returns nullptr when the window cannot be created. The window is not shown yet; the caller
// owns it and deletes it before the engine.
// `beforeCreate` runs once the window's QML is compiled, just before the window object is made.
QQuickWindow *createMainWindow(QQmlEngine &engine, AppState &state, Platform &platform, const HostHooks &hooks,
                               const std::function<void()> &beforeCreate = {});
