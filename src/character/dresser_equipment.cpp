// The items that are drawn on the body: their order, their textures and their geosets.

#include "character/dresser.h"
#include "data/tables/item_tables.h"

#include <fmt/core.h>

#include <algorithm>

namespace lumbrix {
namespace {

using Display = ItemDisplayInfoDB;
using SlotOrder = std::array<CharSlot, CharSlotCount>;
using enum CharSlot;

// From the skin outwards.
constexpr SlotOrder slotOrder{Shirt, Head,    Neck,   Shoulder,  Legs,     Boots, Chest, Tabard,
                              Belt,  Bracers, Gloves, RightHand, LeftHand, Cape,  Quiver};
// Unlike the usual order, boots come before the legs and bracers before the chest, so that the
// robe is drawn over both. The bracers fall from layer 19 to 16 and the chest rises from 16 to 17.
constexpr SlotOrder slotOrderRobe{Shirt,  Head,   Neck, Shoulder,  Boots,    Legs, Bracers, Chest,
                                  Gloves, Tabard, Belt, RightHand, LeftHand, Cape, Quiver};

// `addItemTextures` looks regions up with `at`, which throws for a missing key, so each region
// named in `CoveredRegions` or `LegRegions` needs a row here.
const std::map<CharRegion, TableColumn> PieceColumns{
    {CharRegion::ArmUpper, Display::ArmUpperTexture},
    {CharRegion::ArmLower, Display::ArmLowerTexture},
    {CharRegion::Hand, Display::HandTexture},
    {CharRegion::TorsoUpper, Display::TorsoUpperTexture},
    {CharRegion::TorsoLower, Display::TorsoLowerTexture},
    {CharRegion::LegUpper, Display::LegUpperTexture},
    {CharRegion::LegLower, Display::LegLowerTexture},
    {CharRegion::Foot, Display::FootTexture},
};

// `CoveredRegions` copies this list and `LegRegions` when the program starts. Globals of one
// source file are initialised from top to bottom, so both must stay above it.
const std::vector TopRegions{CharRegion::ArmUpper, CharRegion::ArmLower, CharRegion::TorsoUpper,
                             CharRegion::TorsoLower};
const std::vector LegRegions{CharRegion::LegUpper, CharRegion::LegLower};

// A slot without a row puts no piece on the body. The cape is one of these and gets its texture in
// `addItemTextures`.
const std::map<CharSlot, std::vector<CharRegion>> CoveredRegions{
    {Boots, {CharRegion::LegLower, CharRegion::Foot}},
    {Belt, {CharRegion::TorsoLower, CharRegion::LegUpper}},
    {Shirt, TopRegions},
    {Legs, LegRegions},
    {Chest, TopRegions},
    {Bracers, {CharRegion::ArmLower}},
    {Gloves, {CharRegion::Hand, CharRegion::ArmLower}},
    {Tabard, {CharRegion::TorsoUpper, CharRegion::TorsoLower}},
};

struct GeosetRule {
    GeosetGroup group;
    TableColumn column;
};

// Shirt and chest both set the sleeves. The chest comes later in both orders, so its variant
// replaces the shirt's.
const std::map<CharSlot, GeosetRule> GeosetRules{
    {Boots, {GeosetGroup::Boots, Display::Geoset}},
    {Shirt, {GeosetGroup::Sleeves, Display::Geoset}},
    {Legs, {GeosetGroup::Legs, Display::LegsGeoset}},
    {Chest, {GeosetGroup::Sleeves, Display::Geoset}},
    {Gloves, {GeosetGroup::Gloves, Display::Geoset}},
    {Cape, {GeosetGroup::Cape, Display::Geoset}},
};

/// The table counts variants from 0, the models from 1.
int VariantOf(DBCFile::Record display, TableColumn column)
{
    // A 0 in the table becomes variant 1, a 1 becomes variant 2.
    return static_cast<int>(display.getUInt(column) + 1);
}

bool HasSkirt(DBCFile::Record display)
{
    return VariantOf(display, Display::RobeGeoset) == WornVariant;
}

/// An item must also be of a type for its slot; of an NPC's nothing is known but the display.
bool IsRobe(const WornItems& worn, CharSlot slot)
{
    // The tests run from left to right, so the display is read only once the slot is known to hold
    // one.
    const std::optional<WornItem>& item = worn[slot];
    if (!item || !item->display || !HasSkirt(*item->display))
        return false;
    return !item->type || (*item->type != InventoryType::None &&
                           IsItemForSlot(static_cast<int>(*item->type), slot));
}

SlotOrder OrderOf(const WornItems& worn)
{
    // A skirt on the legs is enough for the robe order, even with nothing on the chest.
    if (!IsRobe(worn, Chest) && !IsRobe(worn, Legs))
        return slotOrder;

    // Gloves without cuffs go under the robe's sleeves.
    SlotOrder order = slotOrderRobe;
    // Only something worn on the chest brings the swap about, not a skirt on the legs alone. The
    // two slots are neighbours in `slotOrderRobe`, so nothing else changes its place: the gloves
    // go from position 8 to 7 and the chest from 7 to 8.
    if (worn[Chest] && worn[Gloves] && worn[Gloves]->display &&
        VariantOf(*worn[Gloves]->display, Display::Geoset) == BareVariant)
        std::iter_swap(std::ranges::find(order, Chest), std::ranges::find(order, Gloves));
    return order;
}

// The item must have a display, which is read without a test; `addEquipment` leaves out items that
// lack one.
std::vector<CharRegion> RegionsOf(CharSlot slot, const WornItem& item, bool bareFeet)
{
    const auto covered = CoveredRegions.find(slot);
    if (covered == CoveredRegions.end())
        return {};
    std::vector<CharRegion> regions = covered->second;
    // A long garment also paints the legs, so a robe on the chest covers six regions instead of
    // four. Either the item's type or its display can show that it is long, and for an NPC only
    // the display can.
    if ((slot == Shirt || slot == Chest) &&
        (item.type == InventoryType::Robe || HasSkirt(*item.display)))
        regions.insert(regions.end(), LegRegions.begin(), LegRegions.end());
    // With bare feet, boots still paint the lower legs.
    if (bareFeet)
        std::erase(regions, CharRegion::Foot);
    return regions;
}

} // namespace

void Dresser::addEquipment(const WornItems& worn, const TabardDetails* design)
{
    const SlotOrder order = OrderOf(worn);
    // The layer comes from the position in the order and not from a count of the items drawn, so
    // empty slots leave gaps. A tabard gets layer 10 + 7 = 17 in the usual order and 10 + 9 = 19
    // with a robe.
    for (int position = 0; position < std::ssize(order); ++position) {
        const CharSlot slot = order[position];
        const std::optional<WornItem>& item = worn[slot];
        // This sees what earlier items have chosen. The geosets of the leg item itself are chosen
        // further down, so its own skirt does not hide it.
        const bool underSkirt =
            slot == Legs && attire.geosetChoice[GeosetGroup::Robe] == WornVariant;
        if (!item || !item->display || underSkirt)
            continue;

        // The guild's design replaces the textures of the tabard item, but the geosets still come
        // from the item's display.
        if (slot == Tabard && design)
            addTabardDesign(*design, FirstItemLayer + position);
        else
            addItemTextures(slot, *item, FirstItemLayer + position);
        chooseItemGeosets(slot, *item->display);
    }
}

void Dresser::addItemTextures(CharSlot slot, const WornItem& item, int layer)
{
    for (const CharRegion region : RegionsOf(slot, item, cd.showFeet)) {
        const std::string_view piece = item.display->getString(PieceColumns.at(region));
        attire.body.addLayer(ItemTextureName(region, piece, cd.gender), region, layer);
    }
    // The cape hangs on a geoset of its own and not on the body texture, so the loop above adds
    // nothing for it.
    if (const std::string_view cloth = item.display->getString(Display::Texture);
        slot == Cape && !cloth.empty()) {
        attire.setListedTexture(TextureType::Cape,
                                fmt::format("Item\\ObjectComponents\\Cape\\{}.blp", cloth));
    }
}

void Dresser::addTabardDesign(const TabardDetails& design, int layer)
{
    // The three parts share one layer number, so only the order of adding tells them apart:
    // background, icon, border.
    for (const auto part : {&TabardDetails::getBackgroundTex, &TabardDetails::getIconTex,
                            &TabardDetails::getBorderTex}) {
        for (const CharRegion region : CoveredRegions.at(Tabard))
            attire.body.addLayer((design.*part)(region), region, layer);
    }
}

// Runs once for each item drawn, in the order of the layers, so a later item can overrule an
// earlier one. The rules at the end are applied anew each time: boots chosen at position 4 vanish
// when a robe follows at 7, and a tabard at 9 is taken off again at once.
void Dresser::chooseItemGeosets(CharSlot slot, Record display)
{
    auto& choice = attire.geosetChoice;
    if (const auto rule = GeosetRules.find(slot); rule != GeosetRules.end())
        choice[rule->second.group] = VariantOf(display, rule->second.column);
    if (slot == Tabard)
        choice[GeosetGroup::Tabard] = WornVariant;
    // Any slot may bring the skirt. Once one has, later items without a skirt cannot remove it.
    if (choice[GeosetGroup::Robe] == BareVariant)
        choice[GeosetGroup::Robe] = VariantOf(display, Display::RobeGeoset);

    // These would poke through a skirt, and sleeves through the cuffs of gloves.
    if (choice[GeosetGroup::Robe] == WornVariant)
        choice[GeosetGroup::Boots] = choice[GeosetGroup::Tabard] = NoVariant;
    if (choice[GeosetGroup::Gloves] > BareVariant)
        choice[GeosetGroup::Sleeves] = NoVariant;
}

} // namespace lumbrix
