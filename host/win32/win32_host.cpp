/*
 * Makes the Windows calls the host needs around starting the program and showing its window,
 * leaving the arithmetic and decisions to host_pure. The console, COM and the arguments come
 * before the application runs; the window functions need an existing HWND. followTitleBarTheme
 * sets the title bar once and then leaves a subclass procedure on the window that sets it again
 * when the system theme changes. ComApartment and InstanceMutex hold their resource for as long as
 * the object lives.
 */
#include "win32_host.h"

#include "host_pure.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace hostwin {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs do not name it.
constexpr DWORD kDarkModeAttribute = 20;
// A cloaked window counts as shown and can draw, but stays off the screen, so the host can uncloak
// it once its first frame is there.
constexpr DWORD kCloakAttribute = 13;  // DWMWA_CLOAK
constexpr UINT_PTR kThemeSubclassId = 0x4877;  // "Hw"

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // RRF_RT_REG_DWORD makes the call fail for a value of another type, which then counts as
    // missing.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER,
                                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Only watches: each message still goes on to DefSubclassProc, so the window's own handling is
// unchanged. WM_SETTINGCHANGE may come without a string, hence the test of lParam before the
// comparison. The subclass has to be removed by WM_NCDESTROY, the last message the window gets.
LRESULT CALLBACK themeSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        applyTitleBarTheme(window);
    else if (message == WM_SETTINGCHANGE && lParam
             && std::wcscmp(reinterpret_cast<const wchar_t *>(lParam), L"ImmersiveColorSet") == 0)
        applyTitleBarTheme(window);
    else if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, themeSubclass, kThemeSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
}

unsigned dpiAt(int x, int y)
{
    // GetDpiForMonitor lives in Shcore.dll (Windows 8.1+); look it up so older systems fall back to 96.
    using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    const HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    // Stays at 96, a scale of 1, if the library, the function or the query fails.
    unsigned dpi = 96;
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        auto fn = reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 96;
        UINT dpiY = 96;
        if (fn && SUCCEEDED(fn(monitor, 0 /* MDT_EFFECTIVE_DPI */, &dpiX, &dpiY)))
            dpi = dpiX;
        FreeLibrary(shcore);
    }
    return dpi;
}

}  // namespace

void attachConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        FILE *unused = nullptr;
        freopen_s(&unused, "CONOUT$", "w", stdout);
        freopen_s(&unused, "CONOUT$", "w", stderr);
        std::ios::sync_with_stdio();
        return;
    }
    // Without a parent console a new one is made only under a debugger, so a start from the
    // desktop opens no console window.
    if (!IsDebuggerPresent() || !AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

ComApartment::ComApartment()
{
    m_ok = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    // Only a successful CoInitializeEx may be balanced. That includes S_FALSE, for a thread
    // already initialised, but not a refusal because the thread uses another threading model.
    if (m_ok)
        CoUninitialize();
}

std::vector<std::string> commandLineArguments()
{
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv)
        return {};
    std::vector<std::u16string> wide;
    for (int i = 0; i < count; ++i) {
        const std::size_t length = wcsnlen(argv[i], 32767);
        // Copies each argument, as LocalFree below releases the whole array with its strings. The
        // cast holds because wchar_t is 16 bits on Windows.
        wide.emplace_back(reinterpret_cast<const char16_t *>(argv[i]), length);
    }
    LocalFree(argv);
    return argumentsAfterProgram(wide);
}

void applyTitleBarTheme(HWND window)
{
    const std::optional<bool> dark = darkTitleBar(readAppsUseLightTheme());
    if (!dark)
        return;
    const BOOL value = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kDarkModeAttribute, &value, sizeof(value));
}

void followTitleBarTheme(HWND window)
{
    applyTitleBarTheme(window);
    SetWindowSubclass(window, themeSubclass, kThemeSubclassId, 0);
}

void placeWindow(HWND window, int x, int y, int width, int height)
{
    // The DPI is looked up at the unscaled point, and a point outside every monitor takes the
    // nearest one.
    const WindowRect r = scaleToDpi(x, y, width, height, dpiAt(x, y));
    SetWindowPos(window, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void cloak(HWND window, bool cloaked)
{
    const BOOL value = cloaked ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kCloakAttribute, &value, sizeof(value));
}

InstanceMutex::InstanceMutex(const std::wstring &name)
{
    const std::wstring full = L"Local\\" + name;
    // Ownership is not requested because the mutex's existence is the signal. GetLastError has to
    // follow directly, before another call can change the code.
    m_handle = CreateMutexW(nullptr, FALSE, full.c_str());
    // ERROR_ALREADY_EXISTS comes with a handle to the other process's mutex; access denied (a
    // mutex of that name made by another user or at another integrity level) with none.
    const DWORD error = GetLastError();
    m_existed = error == ERROR_ALREADY_EXISTS || (!m_handle && error == ERROR_ACCESS_DENIED);
}

InstanceMutex::~InstanceMutex()
{
    // Windows removes the mutex when its last handle closes, also when a process ends abruptly, so
    // no stale mark stays behind.
    if (m_handle)
        CloseHandle(m_handle);
}

}  // namespace hostwin
