/*
 * Turns the address of a character's profile page, as a user may have pasted it, into one uniform
 * location, and translates the slot numbers of such a page. `ProfileLocation` cuts the address up
 * from left to right with `TakeUntil`, then encodes each part and joins them again.
 * `SlotOfProfile` is independent of that and looks its number up in a table.
 */
#include "character/profile.h"

#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace lumbrix {
namespace {

using enum CharSlot;

// Numbers without a row, such as 3 or 10 to 13, give no slot.
constexpr std::pair<int, CharSlot> PageSlots[] = {
    {0, Head},  {1, Neck},    {2, Shoulder}, {4, Chest}, {5, Belt},       {6, Legs},
    {7, Boots}, {8, Bracers}, {9, Gloves},   {14, Cape}, {15, RightHand}, {16, LeftHand},
};

bool BeginsWithEscape(std::string_view text)
{
    // The parameter is unsigned because `isxdigit` is undefined for negative values, which a plain
    // `char` beyond ASCII may have.
    const auto isDigit = [](unsigned char c) { return std::isxdigit(c) != 0; };
    return text.size() > 2 && text[0] == '%' && isDigit(text[1]) && isDigit(text[2]);
}

/// An address that was copied from a browser is encoded already, so escapes and "+" are kept.
std::string PercentEncoded(std::string_view text, std::string_view alsoKept = {})
{
    constexpr std::string_view Kept = "abcdefghijklmnopqrstuvwxyz0123456789-._~+";
    std::string encoded;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char c = text.front();
        // Of an escape only the "%" is let through here; its two digits pass as ordinary
        // characters in the next rounds. So "%20" stays, a space becomes "%20" and "%zz" becomes
        // "%25zz".
        if (Kept.find(ToLower(c)) != Kept.npos || alsoKept.find(c) != alsoKept.npos ||
            BeginsWithEscape(text))
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

/// Removes the text up to and with the separator, and returns what stood before that. Without the
/// separator it removes nothing.
std::optional<std::string_view> TakeUntil(std::string_view& text, std::string_view separator)
{
    const std::size_t at = text.find(separator);
    if (at == text.npos)
        return std::nullopt;
    const std::string_view taken = text.substr(0, at);
    text.remove_prefix(at + separator.size());
    return taken;
}

} // namespace

std::optional<std::string> ProfileLocation(std::string_view address)
{
    std::string_view rest = Trim(address);
    // The scheme is optional, so the result is ignored.
    TakeUntil(rest, "://");
    const auto host = TakeUntil(rest, "/");
    const auto page = TakeUntil(rest, "?r=");
    // Both spellings of the name's parameter are accepted, and the result always has "&cn=":
    // "host/page?r=Two Words&n=Abc#top" gives "host/page?r=Two%20Words&cn=Abc".
    const auto realm = TakeUntil(rest, Contains(rest, "&cn=") ? "&cn=" : "&n=");
    if (!host || !page || !realm)
        return std::nullopt;

    const std::string_view name = rest.substr(0, rest.find_first_of("&#"));
    return fmt::format("{}/{}?r={}&cn={}", PercentEncoded(*host, ":"), PercentEncoded(*page, "/"),
                       PercentEncoded(*realm), PercentEncoded(name));
}

std::optional<CharSlot> SlotOfProfile(int pageSlot)
{
    const auto* found = std::ranges::find(PageSlots, pageSlot, &std::pair<int, CharSlot>::first);
    return found == std::end(PageSlots) ? std::nullopt : std::optional(found->second);
}

} // namespace lumbrix
