#include "presence_win.h"

#include "host_pure.h"

#include <wtsapi32.h>

namespace hostwin {

namespace {
// Two ids, so a new combination is registered before the old one is given up.
constexpr int kHotKeyIds[2] = {0x4877, 0x4878};
}  // namespace

std::optional<std::uint32_t> idleMs()
{
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (!GetLastInputInfo(&info))
        return std::nullopt;
    return idleMilliseconds(GetTickCount(), info.dwTime);
}

bool watchSession(HWND window)
{
    return WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

void unwatchSession(HWND window)
{
    WTSUnRegisterSessionNotification(window);
}

GlobalHotKey::~GlobalHotKey()
{
    if (m_id)
        UnregisterHotKey(m_window, m_id);
}

GlobalHotKey::Result GlobalHotKey::set(std::string_view keys)
{
    if (keys.empty()) {
        if (m_id)
            UnregisterHotKey(m_window, m_id);
        m_id = 0;
        return Result::Registered;
    }
    const std::optional<HotKey> key = parseHotKey(keys);
    if (!key)
        return Result::Invalid;
    const int id = m_id == kHotKeyIds[0] ? kHotKeyIds[1] : kHotKeyIds[0];
    // MOD_NOREPEAT: holding the keys down punches once, not in and out again.
    if (!RegisterHotKey(m_window, id, key->modifiers | MOD_NOREPEAT, key->virtualKey))
        return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? Result::Taken : Result::Invalid;
    if (m_id)
        UnregisterHotKey(m_window, m_id);
    m_id = id;
    return Result::Registered;
}

}  // namespace hostwin
