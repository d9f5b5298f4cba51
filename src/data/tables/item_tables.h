#pragma once

#include "data/tables/table.h"

#include <set>

namespace lumbrix {

/// Of several records with one id or display id, the last is found.
class ItemDB : public IdTable {
public:
    static constexpr Column ItemClass = 1;
    static constexpr Column Subclass = 2;
    static constexpr Column DisplayID = 5;
    static constexpr Column InventoryType = 6;
    static constexpr Column SheathType = 7;

    ItemDB() : IdTable("Item") {}
    Column lastColumn() const override { return SheathType; }

    std::optional<Record> findByDisplayID(int id) const { return displayIndex.find(id); }
    Record getByDisplayID(int id) const { return required(findByDisplayID(id)); }

private:
    void reindex() override;

    ColumnIndex displayIndex;
};

class ItemSetDB : public IdTable {
public:
    static Column Name() { return Localised(1); }
    static constexpr Column EnglishName = 1;
    static Column FirstItem() { return ByVersion(2, 18); }
    static constexpr int ItemCount = 10;

    ItemSetDB() : IdTable("ItemSet") {}
    Column lastColumn() const override { return FirstItem() + ItemCount - 1; }

    /// Notes the sets that have an item in `items`, whose index must be built by then.
    void collectAvailable();
    bool isAvailable(int id) const { return availableSets.contains(id); }

private:
    void reindex() override;

    std::set<int> availableSets;
};

/// Models are named without their folder, textures without folder and extension.
struct ItemDisplayInfoDB : IdTable {
    static constexpr Column Model = 1;
    static constexpr Column SecondModel = 2;
    /// Also the texture of a cape.
    static constexpr Column Texture = 3;
    static constexpr Column SecondTexture = 4;
    /// The variant of the gloves, boots, sleeves or cape.
    static constexpr Column Geoset = 7;
    static constexpr Column LegsGeoset = 8;
    /// 1 for a robe.
    static constexpr Column RobeGeoset = 9;
    static constexpr Column ArmUpperTexture = 15;
    static constexpr Column ArmLowerTexture = 16;
    static constexpr Column HandTexture = 17;
    static constexpr Column TorsoUpperTexture = 18;
    static constexpr Column TorsoLowerTexture = 19;
    static constexpr Column LegUpperTexture = 20;
    static constexpr Column LegLowerTexture = 21;
    static constexpr Column FootTexture = 22;
    static constexpr Column VisualID = 23;

    ItemDisplayInfoDB() : IdTable("ItemDisplayInfo") {}
    Column lastColumn() const override { return VisualID; }
};

struct ItemVisualsDB : IdTable {
    /// An effect id, or 0, for each of an item's first attachment points.
    static constexpr Column FirstEffect = 1;
    static constexpr int EffectCount = 5;

    ItemVisualsDB() : IdTable("ItemVisuals") {}
    Column lastColumn() const override { return FirstEffect + EffectCount - 1; }
};

struct ItemVisualEffectsDB : IdTable {
    static constexpr Column Model = 1;

    ItemVisualEffectsDB() : IdTable("ItemVisualEffects") {}
    Column lastColumn() const override { return Model; }
};

struct ItemSubClassDB : DBCFile {
    static Column ItemClass() { return ByVersion(1, 0); }
    static Column Subclass() { return ByVersion(2, 1); }
    static Column Hands() { return ByVersion(10, 9); }
    static Column Name() { return Localised(ByVersion(11, 10)); }

    ItemSubClassDB() : DBCFile("ItemSubClass") {}
    Column lastColumn() const override { return Name(); }
};

struct SpellItemEnchantmentDB : IdTable {
    static Column Name() { return Localised(14); }
    static Column VisualID() { return ByVersion(15, 31); }

    SpellItemEnchantmentDB() : IdTable("SpellItemEnchantment") {}
    Column lastColumn() const override { return VisualID(); }
};

inline ItemDB itemdb;
inline ItemSetDB itemsetdb;
inline ItemDisplayInfoDB itemdisplaydb;
inline ItemVisualsDB itemvisualsdb;
inline ItemVisualsDB enchantvisualsdb;
inline ItemVisualEffectsDB itemvisualeffectsdb;
inline ItemSubClassDB itemsubclassdb;
inline SpellItemEnchantmentDB spellitemenchantmentdb;

} // namespace lumbrix
