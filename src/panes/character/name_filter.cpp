#include "panes/character/name_filter.h"

#include "view/wx_text.h"

#include <wx/log.h>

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

} // namespace

NameFilter::NameFilter(const wxString& text) : matchesAll(text.empty())
{
    const wxLogNull noErrorBox;
    filterRegex.Compile(PatternOf(text), wxRE_EXTENDED | wxRE_ICASE | wxRE_NOSUB);
}

bool NameFilter::matches(std::string_view name) const
{
    if (matchesAll)
        return true;
    // An expression that is too costly to match is an error too.
    const wxLogNull noErrorBox;
    return filterRegex.IsValid() && filterRegex.Matches(ToWx(name));
}

} // namespace lumbrix
