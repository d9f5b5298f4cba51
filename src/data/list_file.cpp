/*
 * Splits list files into lines and takes a line apart from both ends: the numbers from the front,
 * the name from behind the last comma.
 */
#include "data/list_file.h"

#include "platform/text.h"

#include <fmt/core.h>

#include <charconv>

namespace lumbrix {

void ForEachLine(const fs::path& file, const std::function<void(std::string_view)>& visit)
{
    // The lines are views into this buffer, so `visit` must copy what it keeps.
    const Bytes text = ReadFile(file).value_or(Bytes());
    for (const std::string_view line : SplitLines(AsText(text)))
        visit(line);
}

void ScanNumbers(std::string_view line, std::initializer_list<int*> numbers)
{
    for (int* number : numbers) {
        // `std::from_chars` does not skip leading blanks itself.
        line = Trim(line);
        // The files hold 32 bits, written with or without a sign.
        std::int64_t value = 0;
        // With 64 bits, 4294967295 is still read, and the cast below makes it -1.
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc())
            return;
        *number = static_cast<int>(value);

        line.remove_prefix(end - line.data());
        if (!line.starts_with(','))
            return;
        line.remove_prefix(1);
    }
}

std::string_view NamePart(std::string_view line)
{
    // A comma among the first two characters, or as the last, starts no name.
    constexpr std::size_t firstComma = 2;
    // For an empty line the length wraps to the largest value, which `substr` cuts down, and no
    // comma is found. In "25,1,Sword" the comma at 4 is found, and "Sword" is the name.
    const std::size_t comma = line.substr(0, line.size() - 1).rfind(',');
    return comma == std::string_view::npos || comma < firstComma ? "" : line.substr(comma + 1);
}

std::string ListLabel(std::string_view line, int id, int displayId)
{
    const std::string_view name = NamePart(line);
    return name.empty() ? "" : fmt::format("{} [{}] [{}]", name, id, displayId);
}

} // namespace lumbrix
