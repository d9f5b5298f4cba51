/*
 * Decides whether a name fits the text typed into a filter, by one of two routes. The constructor
 * compiles an expression in either case, and for plain ASCII text it also cuts the lowered text
 * into pieces at the stars. `matches` searches for those pieces if the name is ASCII too, and
 * otherwise asks the expression.
 */
#include "panes/character/name_filter.h"

#include "platform/text.h"
#include "view/wx_text.h"

#include <wx/log.h>

#include <algorithm>

namespace lumbrix {
namespace {

wxString PatternOf(const wxString& text)
{
    wxString pattern;
    for (const wxUniChar character : text) {
        if (character == '?')
            pattern += '.';
        else if (character != '*')
            pattern += character;
        // A run of stars means no more than one, but multiplies the time that a mismatch takes.
        else if (!pattern.EndsWith(".*"))
            pattern += ".*";
    }
    return pattern;
}

bool IsAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](unsigned char byte) { return byte <= '~'; });
}

bool HoldsInOrder(std::string_view name, const std::vector<std::string>& pieces)
{
    const auto fits = [](char found, char wanted) {
        return wanted == '?' || wanted == ToLower(found);
    };
    for (const std::string& piece : pieces) {
        const auto* place = std::search(name.begin(), name.end(), piece.begin(), piece.end(), fits);
        // An empty piece is found at the front, which is also the end once the name is used up, so
        // it must not count as missing.
        if (place == name.end() && !piece.empty())
            return false;
        // Dropping what was matched keeps the pieces in order: for "ab*c", "xabyc" shrinks to "yc"
        // before "c" is sought.
        name.remove_prefix(place - name.begin() + piece.size());
    }
    return true;
}

} // namespace

NameFilter::NameFilter(const wxString& text)
{
    const std::string lowered = ToLower(FromWx(text));
    if (IsAscii(lowered) && lowered.find_first_of(R"(\^$.|+()[]{})") == std::string::npos) {
        const std::vector<std::string_view> pieces = Split(lowered, '*');
        plainPieces.emplace(pieces.begin(), pieces.end());
    }
    const wxLogNull noErrorBox;
    filterRegex.Compile(PatternOf(text), wxRE_EXTENDED | wxRE_ICASE | wxRE_NOSUB);
}

bool NameFilter::matches(std::string_view name) const
{
    if (plainPieces && IsAscii(name))
        return HoldsInOrder(name, *plainPieces);
    // An expression that is too costly to match is an error too.
    const wxLogNull noErrorBox;
    return filterRegex.IsValid() && filterRegex.Matches(ToWx(name));
}

} // namespace lumbrix
