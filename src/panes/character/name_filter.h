#pragma once

#include <wx/regex.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumbrix {

/// What the user typed to narrow a list: a regular expression, found anywhere in a name and in any
/// case, in which "?" stands for one character and "*" for any number.
class NameFilter {
public:
    explicit NameFilter(const wxString& text);

    /// A text that is no valid expression, such as one half typed, matches nothing.
    bool matches(std::string_view name) const;

private:
    /// The pieces between the stars, in lower case, of a text that is ASCII and has no other syntax
    /// than the two wildcards. Finding them is several times as fast as the expression.
    std::optional<std::vector<std::string>> plainPieces;
    wxRegEx filterRegex;
};

} // namespace lumbrix
