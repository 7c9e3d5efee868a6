// The hourwell executable: everything lives in the application module (hourwellMain); on
// Windows the host adds the console, COM, the UTF-8 command line, the title-bar theme, DPI
// placement and showing the window with its first frame.

#include "start.h"

#if defined(_WIN32)
#include "win32/win32_host.h"

#include <QQuickWindow>

#include <string>
#include <vector>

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

    HostHooks hooks;
    hooks.beforeShow = [](QQuickWindow &window) {
        const HWND hwnd = reinterpret_cast<HWND>(window.winId());
        hostwin::placeWindow(hwnd, 10, 10, 1280, 820);
        hostwin::followTitleBarTheme(hwnd);
        hostwin::cloak(hwnd, true);
    };
    hooks.firstFrame = [](QQuickWindow &window) {
        hostwin::cloak(reinterpret_cast<HWND>(window.winId()), false);
    };
    return hourwellMain(argc, argv.data(), hooks);
}

#else

int main(int argc, char *argv[])
{
    return hourwellMain(argc, argv);
}

#endif
