#include "platform/registry.h"

#include "platform/text.h"

#include <charconv>
#include <cstdlib>

namespace lumbrix {
namespace {

std::optional<fs::path> WinePrefix()
{
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    if (const char* home = std::getenv("HOME"))
        return fs::path(home) / ".wine";
    return std::nullopt;
}

/// Takes a quoted text off the front of `line`, up to and including the closing character. The
/// file escapes with a backslash and writes UTF-16 units beyond ASCII as "\x" and hex digits.
std::string TakeEscaped(std::string_view& line, char closing)
{
    constexpr std::size_t unitDigits = 4;
    std::u16string units;
    while (!line.empty() && line.front() != closing) {
        if (line.starts_with("\\x")) {
            const std::string_view digits = line.substr(2, unitDigits);
            std::uint16_t unit = 0;
            const auto parsed = std::from_chars(digits.begin(), digits.end(), unit, 16);
            line.remove_prefix(parsed.ptr - line.data());
            units += static_cast<char16_t>(unit);
            continue;
        }
        if (line.front() == '\\' && line.size() > 1)
            line.remove_prefix(1);
        units += static_cast<char16_t>(static_cast<unsigned char>(line.front()));
        line.remove_prefix(1);
    }
    line.remove_prefix(line.empty() ? 0 : 1);

    try {
        return fs::path(units).string();
    } catch (const fs::filesystem_error&) {
        return {}; // half a surrogate pair
    }
}

bool TakePrefix(std::string_view& line, std::string_view prefix)
{
    if (!line.starts_with(prefix))
        return false;
    line.remove_prefix(prefix.size());
    return true;
}

} // namespace

Registry::Registry()
{
    if (const std::optional<fs::path> prefix = WinePrefix())
        text = AsText(ReadFile(*prefix / "system.reg").value_or(Bytes()));
}

std::optional<std::string> Registry::read(std::string_view key, std::string_view name) const
{
    bool inKey = false;
    for (std::string_view line : SplitLines(text)) {
        if (TakePrefix(line, "["))
            inKey = EqualsNoCase(TakeEscaped(line, ']'), key);
        else if (inKey && TakePrefix(line, "\"") && EqualsNoCase(TakeEscaped(line, '"'), name) &&
                 TakePrefix(line, "=\""))
            return TakeEscaped(line, '"');
    }
    return std::nullopt;
}

std::optional<fs::path> FindWindowsPath(std::string_view path)
{
    const std::optional<fs::path> prefix = WinePrefix();
    if (!prefix || path.size() < 2 || path[1] != ':')
        return std::nullopt;

    // Each drive is a link. Its target is the name that the user knows the folder by.
    std::error_code error;
    const fs::path drive =
        fs::canonical(*prefix / "dosdevices" / ToLower(path.substr(0, 2)), error);
    return error ? std::nullopt : FindOnDisk(drive, path.substr(2));
}

} // namespace lumbrix
