/*
 * Reads a character's figure and items from the XML of a profile page. The input is bounded before
 * it is parsed, then the first characterInfo below the root is walked for its parts. Parts that
 * are absent leave defaults in the profile.
 */
#include "app/profile_page.h"

#include "data/tables/character_tables.h"
#include "platform/text.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace lumbrix {
namespace {

/// The XML reader frees its tree by recursion, so a page must not nest without bound.
constexpr int MostTags = 10000;

// The fallback stands in only for an absent attribute.
int NumberOf(const wxXmlNode& element, const char* attribute, const char* fallback = "0")
{
    return LeadingInt(element.GetAttribute(attribute, fallback).utf8_string());
}

// Any gender but "female", in whatever case, gives Male, as does a missing one.
Profile::Figure ReadFigure(const wxXmlNode& character)
{
    const bool isFemale = character.GetAttribute("gender").Lower() == "female";
    return {NumberOf(character, "raceId", "1"), isFemale ? Female : Male};
}

// Items whose slot number has no CharSlot are skipped.
void ReadItems(const wxXmlNode& items, Profile& profile)
{
    for (const wxXmlNode* item = items.GetChildren(); item != nullptr; item = item->GetNext()) {
        const std::optional<CharSlot> slot = SlotOfProfile(NumberOf(*item, "slot"));
        if (item->GetName() == "item" && slot)
            profile.items.emplace_back(*slot, NumberOf(*item, "id"));
    }
}

Profile ReadCharacterInfo(const wxXmlNode& info)
{
    Profile profile;
    const wxXmlNode* node = info.GetChildren();
    while (node != nullptr && node->GetName() != "items") {
        if (node->GetName() == "character")
            profile.figure = ReadFigure(*node);
        // Goes down into characterTab and never back up, so a character element must come before
        // it to be read.
        node = node->GetName() == "characterTab" ? node->GetChildren() : node->GetNext();
    }
    // Null when the walk ended without an items element; the figure is still returned.
    if (node != nullptr)
        ReadItems(*node, profile);
    return profile;
}

} // namespace

std::optional<Profile> ParseProfilePage(std::string_view page)
{
    // Each nested element needs a '<', so their count bounds the depth before the parser runs.
    if (page.size() > LargestProfilePage || std::ranges::count(page, '<') > MostTags)
        return std::nullopt;

    const wxLogNull noParseErrors;
    wxMemoryInputStream stream(page.data(), page.size());
    wxXmlDocument document;
    if (!document.Load(stream) || document.GetRoot()->GetName() != "page")
        return std::nullopt;

    for (const wxXmlNode* node = document.GetRoot()->GetChildren(); node != nullptr;
         node = node->GetNext()) {
        if (node->GetName() == "characterInfo")
            return ReadCharacterInfo(*node);
    }
    return std::nullopt;
}

} // namespace lumbrix
