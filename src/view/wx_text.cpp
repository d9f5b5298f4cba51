/*
 * Converts text between UTF-8 and wxString.
 */
#include "view/wx_text.h"

#include <wx/translation.h>

namespace lumbrix {

wxString ToWx(std::string_view text)
{
    const wxString converted = wxString::FromUTF8(text.data(), text.size());
    // FromUTF8 gives an empty string for malformed bytes; empty input takes this path too and
    // stays empty.
    return converted.empty() ? wxString(text.data(), wxConvISO8859_1, text.size()) : converted;
}

std::string FromWx(const wxString& text)
{
    return text.utf8_string();
}

std::string Translate(std::string_view text)
{
    return FromWx(wxGetTranslation(ToWx(text)));
}

} // namespace lumbrix
