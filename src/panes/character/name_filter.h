#pragma once

#include <wx/regex.h>

#include <string_view>

namespace lumbrix {

/// What the user typed to narrow a list: a regular expression, found anywhere in a name and in any
/// case, in which "?" stands for one character and "*" for any number.
class NameFilter {
public:
    explicit NameFilter(const wxString& text);

    /// A text that is no valid expression, such as one half typed, matches nothing.
    bool matches(std::string_view name) const;

private:
    bool matchesAll = false;
    wxRegEx filterRegex;
};

} // namespace lumbrix
