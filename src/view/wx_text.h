#pragma once

// The crossing between the UTF-8 text of the lower layers and the windows' own strings.

#include "platform/files.h"

#include <wx/string.h>

#include <concepts>
#include <string>
#include <string_view>

namespace lumbrix {

/// Bytes that are not UTF-8, as in some of the game's names, are read as Latin-1.
wxString ToWx(std::string_view text);

/// A template, so that a string, which converts to a path too, never comes here.
template <std::same_as<fs::path> Path>
wxString ToWx(const Path& path)
{
    return ToWx(path.native());
}

/// The result converts to `fs::path` as it is.
std::string FromWx(const wxString& text);

/// Looks up a `Translatable` text for a lower layer that builds a label of it.
std::string Translate(std::string_view text);

} // namespace lumbrix
