/*
 * Turns raw values that Windows hands the host (UTF-16 text, a DPI, a registry number, tick
 * counts, message codes) into plain results without calling Windows. The functions share no state:
 * the Windows side reads a value, passes it in and acts on the answer, as when the hot key from
 * parseHotKey goes to RegisterHotKey. Input that cannot be used is answered in the return value,
 * as an empty string, std::nullopt or PresenceMessage::None, and the caller must check for it.
 */
#include "host_pure.h"

namespace hostwin {

WindowRect scaleToDpi(int x, int y, int width, int height, unsigned dpi)
{
    // The divisor is a double so the fraction survives: 144 DPI gives 1.5 and turns 1280 x 820
    // into 1920 x 1230, where integer division would give 1.
    const double scale = dpi / 96.0;
    return {static_cast<int>(x * scale), static_cast<int>(y * scale), static_cast<int>(width * scale),
            static_cast<int>(height * scale)};
}

std::string utf16ToUtf8(std::u16string_view text)
{
    constexpr std::size_t kMaxUnits = 32767;
    if (text.size() > kMaxUnits)
        text = text.substr(0, kMaxUnits);
    std::string out;
    // Three bytes per unit is the worst case, as a surrogate pair spends two units on four bytes,
    // so the string never has to grow.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The low half is then skipped, or the next round would reject it as
            // unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3
            // A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> argumentsAfterProgram(const std::vector<std::u16string> &argv)
{
    std::vector<std::string> out;
    // An argument that fails to convert still takes its place as "", so the ones after it keep
    // their positions.
    for (std::size_t i = 1; i < argv.size(); ++i)
        out.push_back(utf16ToUtf8(argv[i]));
    return out;
}

std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

}  // namespace hostwin

namespace hostwin {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::optional<unsigned> virtualKey(const std::string &name)
{
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return unsigned(c - 'a' + 'A');  // VK_A..VK_Z are the upper-case letters
        if (c >= '0' && c <= '9')
            return unsigned(c);
        return std::nullopt;
    }
    // The caller has already refused empty names, and a lone "f" was taken as a letter above, so
    // at least one character follows here. The length limit leaves two digits at most, which keeps
    // n small; "f5" gives 0x74.
    if (name[0] == 'f' && name.size() <= 3) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9')
                return std::nullopt;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 24)
            return unsigned(0x70 + n - 1);  // VK_F1
        return std::nullopt;
    }
    static const struct {
        const char *name;
        unsigned vk;
    } named[] = {{"space", 0x20}, {"pgup", 0x21}, {"pageup", 0x21}, {"pgdown", 0x22}, {"pagedown", 0x22},
                 {"end", 0x23},   {"home", 0x24}, {"left", 0x25},   {"up", 0x26},     {"right", 0x27},
                 {"down", 0x28},  {"ins", 0x2D},  {"insert", 0x2D}, {"del", 0x2E},    {"delete", 0x2E},
                 {"pause", 0x13}};
    for (const auto &n : named)
        if (name == n.name)
            return n.vk;
    return std::nullopt;
}

}  // namespace

std::optional<HotKey> parseHotKey(std::string_view text)
{
    HotKey key;
    bool haveKey = false;
    std::size_t pos = 0;
    // The bound includes text.size() so that a trailing plus is seen: for "Ctrl+" the last round
    // starts at 5, finds an empty part and refuses the text. Empty text fails the same way.
    while (pos <= text.size()) {
        const std::size_t plus = text.find('+', pos);
        const std::string part = lower(text.substr(pos, plus == std::string_view::npos ? text.npos : plus - pos));
        if (part.empty() || haveKey)
            return std::nullopt;  // "Ctrl+", "Ctrl++" (no plus key), or a key before the last part
        if (part == "ctrl" || part == "control")
            key.modifiers |= kModControl;
        else if (part == "alt")
            key.modifiers |= kModAlt;
        else if (part == "shift")
            key.modifiers |= kModShift;
        else if (part == "meta" || part == "win")
            key.modifiers |= kModWin;
        else if (const auto vk = virtualKey(part)) {
            // "Ctrl+Alt+P" ends here with modifiers 0x0003 and virtual key 0x50.
            key.virtualKey = *vk;
            haveKey = true;
        } else
            return std::nullopt;
        if (plus == std::string_view::npos)
            break;
        pos = plus + 1;
    }
    // Shift alone does not count, since a system-wide Shift+A would swallow the typing of a
    // capital A. A bare F5 is refused as well.
    if (!haveKey || !(key.modifiers & (kModControl | kModAlt | kModWin)))
        return std::nullopt;
    return key;
}

// With the last input at 0xFFFFFF00 and the counter now at 0x00000100, the result is 0x200, or 512
// ms.
std::uint32_t idleMilliseconds(std::uint32_t nowTicks, std::uint32_t lastInputTicks)
{
    // Unsigned subtraction is exact across one wrap of the counter.
    return nowTicks - lastInputTicks;
}

PresenceMessage presenceMessage(unsigned message, std::uintptr_t wParam, int hotKeyId)
{
    constexpr unsigned kHotKey = 0x0312;         // WM_HOTKEY
    constexpr unsigned kSessionChange = 0x02B1;  // WM_WTSSESSION_CHANGE
    constexpr unsigned kPower = 0x0218;          // WM_POWERBROADCAST
    switch (message) {
    case kHotKey:
        // The test for 0 comes first so that a message with wParam 0 cannot match while no
        // shortcut is registered.
        return hotKeyId != 0 && int(wParam) == hotKeyId ? PresenceMessage::HotKey : PresenceMessage::None;
    case kSessionChange:
        if (wParam == 0x7)  // WTS_SESSION_LOCK
            return PresenceMessage::Locked;
        if (wParam == 0x8)  // WTS_SESSION_UNLOCK
            return PresenceMessage::Unlocked;
        return PresenceMessage::None;
    case kPower:
        if (wParam == 0x4)  // PBT_APMSUSPEND
            return PresenceMessage::Sleeping;
        // Windows may send both messages for one wake-up, so Resumed can arrive twice in a row and
        // its handler has to bear that.
        if (wParam == 0x12 || wParam == 0x7)  // PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND
            return PresenceMessage::Resumed;
        return PresenceMessage::None;
    default:
        return PresenceMessage::None;
    }
}

bool endsSession(unsigned message, std::uintptr_t wParam)
{
    constexpr unsigned kQueryEndSession = 0x0011;  // WM_QUERYENDSESSION
    constexpr unsigned kEndSession = 0x0016;       // WM_ENDSESSION
    // One log-off can answer true twice, first for the query and then for the end, so what the
    // caller runs must be repeatable. Another program may also refuse the query, and then the
    // session goes on.
    return message == kQueryEndSession || (message == kEndSession && wParam != 0);
}

}  // namespace hostwin
