#pragma once

// Text is UTF-8. Case is folded for ASCII letters only and numbers use the decimal point, whatever
// the locale.

#include <string>
#include <string_view>
#include <vector>

namespace lumbrix {

/// Marks a text for the translation catalogues where it is defined; the window that shows it
/// looks it up.
constexpr const char* Translatable(const char* text)
{
    return text;
}

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToLower(std::string_view text);

/// A line break, a tab, an escape or another byte that is no letter of any kind, in ASCII.
constexpr bool IsControlCharacter(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == 0x7F;
}

constexpr bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool ContainsNoCase(std::string_view text, std::string_view part);

/// Empty when the separator does not occur.
std::string BeforeLast(std::string_view text, char separator);

/// The whole text when the separator does not occur.
std::string AfterLast(std::string_view text, char separator);

/// Without the white space at both ends.
std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones too; they point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The lines without their LF or CR LF, and without a leading byte-order mark; they point into
/// `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

/// The decimal number that the text begins with, after any white space; 0, or the `fallback`,
/// when there is none or it is out of range.
int LeadingInt(std::string_view text);
float LeadingFloat(std::string_view text, float fallback = 0);

/// `LeadingFloat` of what the user typed into a field, in which a decimal comma counts as the
/// point.
float TypedFloat(std::string_view text, float fallback = 0);

} // namespace lumbrix
