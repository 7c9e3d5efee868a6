#pragma once

// The Windows side of the host: console, COM, command line, title-bar theme and window
// placement. Windows only; CI compiles it with MinGW-w64 on Linux so it keeps building.

#include <windows.h>

#include <string>
#include <vector>

namespace hostwin {

// When started from a console, write to it; with a debugger and no console, open one.
void attachConsole();

// COM in a single-threaded apartment for the lifetime of the object (the UI thread's).
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_ok = false;
};

// The process's arguments after the program path, in UTF-8; empty when the command line cannot
// be split.
std::vector<std::string> commandLineArguments();

// Sets the dark or light title bar from AppsUseLightTheme (no change when it cannot be read).
void applyTitleBarTheme(HWND window);

// Applies the title-bar theme now and again whenever Windows' colours or app mode change.
void followTitleBarTheme(HWND window);

// Places the top-level window at the logical origin and size, scaled by the DPI of the monitor
// nearest to the origin (the outer frame, as CreateWindow sizes it).
void placeWindow(HWND window, int x, int y, int width, int height);

// Hides (cloaks) the window from the screen while it is shown and drawn, or uncloaks it, so it
// appears with its first frame instead of blank.
void cloak(HWND window, bool cloaked);

// A named mutex held for the lifetime of the object. Two starts for the same user and data folder
// ask for the same name; the second finds it exists and leaves the store to the first.
class InstanceMutex
{
public:
    // `name` without a namespace prefix; the mutex lives in the session namespace, Local.
    explicit InstanceMutex(const std::wstring &name);
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex &) = delete;
    InstanceMutex &operator=(const InstanceMutex &) = delete;

    // False when another process already holds a mutex of this name. A mutex that cannot be
    // made at all holds nothing either way, and the lock file then decides alone.
    bool held() const { return !m_existed; }

private:
    HANDLE m_handle = nullptr;
    bool m_existed = false;
};

}  // namespace hostwin
