/*
 * Names the columns of the tables for items, item sets, their displays and their visual effects,
 * and adds two lookups to the plain search by id. `ItemDB` also finds records by display id, and
 * `ItemSetDB` remembers which sets have a listed item. That memory is filled by a separate call
 * once both the set table and the item list are ready. Several columns depend on the content
 * version or language and are computed at each call.
 */
#pragma once

#include "data/tables/table.h"

#include <set>

namespace lumbrix {

/// Of several records with one id or display id, the last is found.
class ItemDB : public IdTable {
public:
    static constexpr TableColumn ItemClass = 1;
    static constexpr TableColumn Subclass = 2;
    static constexpr TableColumn DisplayID = 5;
    static constexpr TableColumn InventoryType = 6;
    static constexpr TableColumn SheathType = 7;

    ItemDB() : IdTable("Item") {}
    TableColumn lastColumn() const override { return SheathType; }

    // Many items can share one display, so the record found is one example of its users and not
    // the sole one.
    std::optional<Record> findByDisplayID(int id) const { return displayIndex.find(id); }
    Record getByDisplayID(int id) const { return required(findByDisplayID(id)); }

private:
    // Rebuilds both indexes, so that neither refers to an earlier state of the table.
    void reindex() override;

    ColumnIndex displayIndex;
};

class ItemSetDB : public IdTable {
public:
    static TableColumn Name() { return Localised(1); }
    // Stays at column 1 whatever the language, where `Name` adds the language offset.
    static constexpr TableColumn EnglishName = 1;
    // The first of `ItemCount` slots in a row: columns 2 to 11 in the latest content, 18 to 27
    // before it.
    static TableColumn FirstItem() { return ByVersion(2, 18); }
    static constexpr int ItemCount = 10;

    ItemSetDB() : IdTable("ItemSet") {}
    TableColumn lastColumn() const override { return FirstItem() + ItemCount - 1; }

    /// Notes the sets that have an item in `items`, whose index must be built by then.
    void collectAvailable();
    // False for every set until `collectAvailable` has run, and again after a reindex.
    bool isAvailable(int id) const { return availableSets.contains(id); }

private:
    void reindex() override;

    std::set<int> availableSets;
};

/// Models are named without their folder, textures without folder and extension.
struct ItemDisplayInfoDB : IdTable {
    static constexpr TableColumn Model = 1;
    static constexpr TableColumn SecondModel = 2;
    /// Also the texture of a cape.
    static constexpr TableColumn Texture = 3;
    static constexpr TableColumn SecondTexture = 4;
    /// The variant of the gloves, boots, sleeves or cape.
    static constexpr TableColumn Geoset = 7;
    static constexpr TableColumn LegsGeoset = 8;
    /// 1 for a robe.
    static constexpr TableColumn RobeGeoset = 9;
    // Columns 15 to 22 name one texture for each region of the body, from the upper arm down to
    // the foot.
    static constexpr TableColumn ArmUpperTexture = 15;
    static constexpr TableColumn ArmLowerTexture = 16;
    static constexpr TableColumn HandTexture = 17;
    static constexpr TableColumn TorsoUpperTexture = 18;
    static constexpr TableColumn TorsoLowerTexture = 19;
    static constexpr TableColumn LegUpperTexture = 20;
    static constexpr TableColumn LegLowerTexture = 21;
    static constexpr TableColumn FootTexture = 22;
    static constexpr TableColumn VisualID = 23;

    ItemDisplayInfoDB() : IdTable("ItemDisplayInfo") {}
    TableColumn lastColumn() const override { return VisualID; }
};

struct ItemVisualsDB : IdTable {
    /// An effect id, or 0, for each of an item's first attachment points.
    static constexpr TableColumn FirstEffect = 1;
    static constexpr int EffectCount = 5;

    ItemVisualsDB() : IdTable("ItemVisuals") {}
    TableColumn lastColumn() const override { return FirstEffect + EffectCount - 1; }
};

struct ItemVisualEffectsDB : IdTable {
    static constexpr TableColumn Model = 1;

    ItemVisualEffectsDB() : IdTable("ItemVisualEffects") {}
    TableColumn lastColumn() const override { return Model; }
};

// Not an `IdTable`: a record is told by its class and subclass together, and in the earlier layout
// column 0 holds the class, which repeats.
struct ItemSubClassDB : DBCFile {
    static TableColumn ItemClass() { return ByVersion(1, 0); }
    static TableColumn Subclass() { return ByVersion(2, 1); }
    static TableColumn Hands() { return ByVersion(10, 9); }
    // Two shifts add up: the version picks 11 or 10, then the language offset is added, so an
    // offset of 3 gives 13 in the earlier layout.
    static TableColumn Name() { return Localised(ByVersion(11, 10)); }

    ItemSubClassDB() : DBCFile("ItemSubClass") {}
    TableColumn lastColumn() const override { return Name(); }
};

struct SpellItemEnchantmentDB : IdTable {
    static TableColumn Name() { return Localised(14); }
    // Directly after the single name at 14 in the latest content; before it, the columns from 14
    // to 30 come first.
    static TableColumn VisualID() { return ByVersion(15, 31); }

    SpellItemEnchantmentDB() : IdTable("SpellItemEnchantment") {}
    TableColumn lastColumn() const override { return VisualID(); }
};

inline ItemDB itemdb;
inline ItemSetDB itemsetdb;
inline ItemDisplayInfoDB itemdisplaydb;
inline ItemVisualsDB itemvisualsdb;
// A second object of the same class, with an index of its own.
inline ItemVisualsDB enchantvisualsdb;
inline ItemVisualEffectsDB itemvisualeffectsdb;
inline ItemSubClassDB itemsubclassdb;
inline SpellItemEnchantmentDB spellitemenchantmentdb;

} // namespace lumbrix
