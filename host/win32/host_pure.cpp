#include "host_pure.h"

namespace hostwin {

WindowRect scaleToDpi(int x, int y, int width, int height, unsigned dpi)
{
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
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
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
