#include "data/listed_names.h"

#include "platform/log.h"
#include "platform/text.h"

#include <algorithm>

namespace lumbrix {
namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsUsable(std::string_view name)
{
    // A name shorter than the bound cannot hold as many separators.
    constexpr auto MostSeparators = static_cast<std::ptrdiff_t>(DeepestListedName - 1);
    return name.size() <= LongestListedName &&
           (name.size() < DeepestListedName ||
            std::ranges::count_if(name, IsSeparator) <= MostSeparators);
}

/// A skipped name may run for megabytes and hold line breaks, which the log line must not.
std::string Shown(std::string_view name)
{
    std::string shown(name.substr(0, LongestListedName));
    std::ranges::replace_if(shown, IsControlCharacter, '?');
    return name.size() > shown.size() ? shown + "..." : shown;
}

} // namespace

std::vector<std::string_view> ParseListFile(std::string_view text, const fs::path& archive)
{
    std::vector<std::string_view> names;
    std::size_t skipped = 0;
    std::string_view firstSkipped;
    while (!text.empty() && text.front() != '\r') {
        const std::string_view name = text.substr(0, text.find('\r'));
        text.remove_prefix(std::min(name.size() + 2, text.size()));
        if (IsUsable(name))
            names.push_back(name);
        else if (skipped++ == 0)
            firstSkipped = name;
    }
    if (skipped > 0)
        Log("Warning: {} {} in the list file of {} too long or too deep to be used, and left out; "
            "the first is {}",
            skipped, skipped == 1 ? "name is" : "names are", archive.string(), Shown(firstSkipped));
    return names;
}

} // namespace lumbrix
