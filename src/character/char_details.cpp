/*
 * Changes, loads and saves the plain values that say how a character looks, without touching a
 * model. Start outfits and item sets both go through PlaceItems, which finds each item's slot by
 * its type. Equipment files are a plain sequence of numbers: race and gender, the other features,
 * one item for each slot, then the tabard's design. Reading must follow the order in which
 * saveEquipment writes, as nothing but position tells the numbers apart.
 */
#include "character/char_details.h"

#include "character/details_text.h"
#include "data/item_list.h"
#include "data/random.h"
#include "data/tables/character_tables.h"
#include "data/tables/item_tables.h"
#include "platform/output_file.h"

#include <fmt/core.h>

#include <algorithm>

namespace lumbrix {
namespace {

// Borders 0 to 5 take the colours 0 to 16, borders 6 to 9 only 0 to 3.
constexpr int FirstBorderWithFewColors = 6;
constexpr int MaxOfFewBorderColors = 3;

// The part "Emblem_05_12" becomes "textures\GuildEmblems\Emblem_05_12_TU_U.blp" for the upper
// torso, and has TL in place of TU for any other region.
std::string EmblemTexture(std::string_view part, CharRegion region)
{
    return fmt::format("textures\\GuildEmblems\\{}_T{}_U.blp", part,
                       region == CharRegion::TorsoUpper ? 'U' : 'L');
}

void PlaceItems(Equipment& equipment, DBCFile::Record record, TableColumn first, int count)
{
    for (TableColumn column = first; column < first + count; ++column) {
        const ItemRecord& item = items.getByID(record.getInt(column));
        // The search ignores whether a slot is already filled, so of two items with the same type
        // the later one replaces the earlier.
        const auto* const slot = std::ranges::find_if(
            AllSlots, [&](CharSlot candidate) { return IsItemForSlot(item.type, candidate); });
        if (item.type > 0 && slot != AllSlots.end())
            equipment[*slot] = item.id;
    }
}

} // namespace

// Going from border 7 to 8 also resets the colour, while going to 5 keeps it. The number is not
// clamped, so callers must stay within maxBorder.
void TabardDetails::setBorder(int newBorder)
{
    border = newBorder;
    if (border >= FirstBorderWithFewColors)
        borderColor = 0;
}

int TabardDetails::highestBorderColor() const
{
    return border < FirstBorderWithFewColors ? maxBorderColor : MaxOfFewBorderColors;
}

void TabardDetails::randomize()
{
    // The limits are themselves valid values, hence the added one: a remainder by 170 reaches icon
    // 169.
    icon = Random() % (maxIcon + 1);
    iconColor = Random() % (maxIconColor + 1);
    border = Random() % (maxBorder + 1);
    borderColor = 0;
    background = Random() % (maxBackground + 1);
}

std::string TabardDetails::getIconTex(CharRegion region) const
{
    return EmblemTexture(fmt::format("Emblem_{:02}_{:02}", icon, iconColor), region);
}

std::string TabardDetails::getBorderTex(CharRegion region) const
{
    return EmblemTexture(fmt::format("Border_{:02}_{:02}", border, borderColor), region);
}

std::string TabardDetails::getBackgroundTex(CharRegion region) const
{
    return EmblemTexture(fmt::format("Background_{:02}", background), region);
}

// Race, gender, the variant counts and the eye glow are kept, as they do not depend on the chosen
// look.
void CharDetails::reset()
{
    skinColor = faceType = hairColor = hairStyle = facialHair = facialColor = 0;
    showUnderwear = showEars = showHair = showFacialHair = true;
    showFeet = false;
    equipment = {};
}

bool CharDetails::loadEquipment(const fs::path& file, TabardDetails& tabard)
{
    // Read before anything is changed, so a file that cannot be read leaves the character as it
    // was.
    const std::string text = ReadTextFile(file);
    NumberReader numbers(text);

    // The file's race and gender go into a copy, so the character keeps its own whatever the file
    // says.
    CharDetails saved = *this;
    const bool sameKind = numbers.read(saved.race) && numbers.read(saved.gender) &&
                          saved.race == race && saved.gender == gender;
    // The features are read in either case, since the reader has to move past them to reach the
    // items. Those of another race or gender end up in the copy and are dropped.
    ReadFeatures(numbers, sameKind ? *this : saved);

    for (int& worn : equipment) {
        // Each slot uses up one number even when it is 0, which keeps the later slots aligned.
        if (int id = 0; numbers.read(id) && id > 0)
            worn = id;
    }
    // Depends on what is worn after the loop, so the items must be taken first.
    if (wearsGuildTabard())
        ReadTabard(numbers, tabard);
    return sameKind;
}

void CharDetails::saveEquipment(const fs::path& file, const TabardDetails& tabard) const
{
    WriteFile(file, FeaturesText(*this) + '\n' + EquipmentText(*this, tabard));
}

void CharDetails::loadStartOutfit(int outfitId)
{
    if (const auto outfit = startoutfitdb.findByID(outfitId))
        PlaceItems(equipment, *outfit, CharStartOutfitDB::FirstItem, CharStartOutfitDB::ItemCount);
}

void CharDetails::loadItemSet(int setId)
{
    if (const auto set = itemsetdb.findByID(setId))
        PlaceItems(equipment, *set, ItemSetDB::FirstItem(), ItemSetDB::ItemCount);
}

} // namespace lumbrix
