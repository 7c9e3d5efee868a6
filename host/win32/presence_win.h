#pragma once

// The Windows side of the program's presence: idle time, session lock and power notifications,
// and the global shortcut. The messages these bring are read with presenceMessage().

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace hostwin {

// Milliseconds since the user's last keyboard or mouse input in this session.
std::optional<std::uint32_t> idleMs();

// Asks for WM_WTSSESSION_CHANGE (lock, unlock) at `window`; WM_POWERBROADCAST comes unasked.
bool watchSession(HWND window);
void unwatchSession(HWND window);

// The one global shortcut of the program, sent as WM_HOTKEY with hotKeyId() to `window`.
class GlobalHotKey
{
public:
    enum class Result { Registered, Taken, Invalid };

    explicit GlobalHotKey(HWND window) : m_window(window) {}
    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey &) = delete;
    GlobalHotKey &operator=(const GlobalHotKey &) = delete;

    // Registers `keys` ("Ctrl+Alt+P") in place of the current one; "" removes it. When Windows
    // refuses, the current combination stays registered.
    Result set(std::string_view keys);
    int hotKeyId() const { return m_id; }

private:
    HWND m_window;
    int m_id = 0;  // 0 while none is registered
};

}  // namespace hostwin
