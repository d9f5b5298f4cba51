/*
 * Compares, cuts and parses text byte by byte, without consulting the locale. The comparisons
 * share `SameLetter`, `SplitLines` builds on `Split`, and the number functions all end in
 * `LeadingNumber`. Returned views point into the caller's text, which must outlive them.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumbrix {
namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\f\v";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool SameLetter(char a, char b)
{
    return ToLower(a) == ToLower(b);
}

template <class Number>
Number LeadingNumber(std::string_view text, Number fallback)
{
    text = Trim(text);
    // `std::from_chars` accepts a minus sign but no plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    // Stays at the fallback when `std::from_chars` finds no number or one out of range, as it then
    // leaves its output alone. Trailing text is ignored: "12px" gives 12.
    Number number = fallback;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // For floats, "inf" and "nan" parse successfully, so they are turned away here.
    return std::isfinite(number) ? number : fallback;
}

} // namespace

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = ToLower(c);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // With both ends given, texts of different lengths are unequal, and neither is read past its
    // end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // `substr` stops at the end of a shorter text, which then differs from the prefix in length.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The size check comes first, as the subtraction below would wrap around for a shorter text.
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    // An empty part is found at the start, which in an empty text is also the end and would look
    // like a miss.
    return part.empty() || std::search(text.begin(), text.end(), part.begin(), part.end(),
                                       SameLetter) != text.end();
}

std::string BeforeLast(std::string_view text, char separator)
{
    const std::size_t at = text.rfind(separator);
    return std::string(text.substr(0, at == std::string_view::npos ? 0 : at));
}

std::string AfterLast(std::string_view text, char separator)
{
    const std::size_t at = text.rfind(separator);
    return std::string(text.substr(at == std::string_view::npos ? 0 : at + 1));
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // What follows the last separator, so there is always at least one piece: "a,,b" gives "a", ""
    // and "b", and an empty text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    std::vector<std::string_view> lines = Split(text, '\n');
    // A final line feed ends the last line and starts no other. Just one piece goes: "a\n\n" keeps
    // "a" and an empty line, while an empty text has no lines.
    if (lines.back().empty())
        lines.pop_back();
    for (std::string_view& line : lines) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    }
    return lines;
}

int LeadingInt(std::string_view text)
{
    return LeadingNumber(text, 0);
}

float LeadingFloat(std::string_view text, float fallback)
{
    return LeadingNumber(text, fallback);
}

float TypedFloat(std::string_view text, float fallback)
{
    std::string pointed(text);
    // On a copy, as the caller's text is read-only: "1,5" is read as 1.5.
    std::ranges::replace(pointed, ',', '.');
    return LeadingFloat(pointed, fallback);
}

} // namespace lumbrix
