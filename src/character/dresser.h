#pragma once

#include "character/attire.h"
#include "data/tables/character_tables.h"

namespace lumbrix {

/// The layer numbers of the body texture; each item takes one from `FirstItemLayer` on.
inline constexpr int SkinLayer = 0, FaceLayer = 1, UnderwearLayer = 1, FacialHairLayer = 2;
inline constexpr int ScalpLayer = 3, FirstItemLayer = 10;

/// What an occupied slot holds.
struct WornItem {
    /// Nothing when `itemdisplaydb` lacks it.
    std::optional<DBCFile::Record> display;
    /// Nothing for an NPC, which wears displays and not items.
    std::optional<InventoryType> type;
};

using WornItems = PerSlot<std::optional<WornItem>>;

/// The steps of dressing that players and NPCs share. One that returns false has not found its
/// record and has done nothing.
class Dresser {
public:
    using Record = DBCFile::Record;

    explicit Dresser(const CharDetails& details);

    std::optional<Record> findSkin(int color) const;
    std::optional<Record> findHair(int style) const;

    void addSkin(Record skin);
    void addFur(Record skin);
    bool addUnderwear();
    bool addFace();
    bool addFacialHair();
    void addScalp(Record hair);

    bool chooseFacialGeosets();
    /// Takes off facial hair that is to be hidden, unless it is the race's tusks or horns.
    bool shave();
    /// Returns whether the style is a bald one, be the hair hidden or not.
    bool chooseHairGeosets();

    /// `design` is null unless the tabard is the guild's. An item without a display is left out.
    void addEquipment(const WornItems& worn, const TabardDetails* design);

    const CharDetails& cd;
    Attire attire;

private:
    bool addFaceSection(SectionType type, int variant, int color, int layer);

    void addItemTextures(CharSlot slot, const WornItem& item, int layer);
    void addTabardDesign(const TabardDetails& design, int layer);
    void chooseItemGeosets(CharSlot slot, Record display);
};

/// Whether the slot holds an item whose display the tables lack.
inline bool LacksDisplay(const WornItems& worn, CharSlot slot)
{
    return worn[slot] && !worn[slot]->display;
}

} // namespace lumbrix
