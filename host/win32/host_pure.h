#pragma once

// The host's rules that need no Windows API, so they are built and tested on every system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostwin {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect &) const = default;
};

// Origin and size in logical pixels, in physical pixels on a monitor of `dpi` (96 = 100 %):
// each multiplied by dpi / 96 and truncated towards zero, so 120 DPI puts (10, 10) at (12, 12).
WindowRect scaleToDpi(int x, int y, int width, int height, unsigned dpi);

// One command-line argument from UTF-16 to UTF-8. At most 32,767 code units are read (the
// longest command line Windows has). Invalid UTF-16 (an unpaired surrogate) gives "".
std::string utf16ToUtf8(std::u16string_view text);

// The arguments after the program path, each converted; one that fails to convert is "".
std::vector<std::string> argumentsAfterProgram(const std::vector<std::u16string> &argv);

// The title bar from the registry value AppsUseLightTheme: 0 asks for dark, any other value for
// light; without a value the title bar is left as it is (std::nullopt).
std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme);

}  // namespace hostwin

namespace hostwin {

// A global shortcut as RegisterHotKey takes it: MOD_* flags and a virtual-key code.
struct HotKey {
    unsigned modifiers = 0;
    unsigned virtualKey = 0;
    bool operator==(const HotKey &) const = default;
};
inline constexpr unsigned kModAlt = 0x0001, kModControl = 0x0002, kModShift = 0x0004, kModWin = 0x0008;

// "Ctrl+Alt+P" in Qt's portable text (Ctrl, Alt, Shift, Meta; letters, digits, F1-F24, Space,
// Home, End, Ins, Del, PgUp, PgDown, arrows), any case, to a hot key; std::nullopt without a key,
// with an unknown name, or without one of Ctrl, Alt or Meta (the Windows key).
std::optional<HotKey> parseHotKey(std::string_view text);

// Milliseconds since the last input from GetTickCount and GetLastInputInfo's dwTime, both 32-bit
// tick counts that wrap after 49.7 days.
std::uint32_t idleMilliseconds(std::uint32_t nowTicks, std::uint32_t lastInputTicks);

// What a window message says about the user's presence; `hotKeyId` 0 means none is registered.
enum class PresenceMessage { None, Locked, Unlocked, Sleeping, Resumed, HotKey };
PresenceMessage presenceMessage(unsigned message, std::uintptr_t wParam, int hotKeyId);

// Whether a window message means the session ends (log-off, shut-down): WM_QUERYENDSESSION,
// and WM_ENDSESSION when it says the end goes ahead (wParam TRUE). The process may be ended
// at any moment after either, without its usual way out.
bool endsSession(unsigned message, std::uintptr_t wParam);

}  // namespace hostwin
