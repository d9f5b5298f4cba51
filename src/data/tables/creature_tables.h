#pragma once

#include "data/tables/table.h"

namespace lumbrix {

struct CreatureModelDB : IdTable {
    static constexpr Column Kind = 1;
    /// The `Kind` of a model that takes no skins from the display table.
    static constexpr int KindWithoutSkins = 4;
    /// The model's archive name, with the extension ".mdx".
    static constexpr Column Filename = 2;

    CreatureModelDB() : IdTable("CreatureModelData") {}
    Column lastColumn() const override { return Filename; }

    std::optional<Record> findByFilename(std::string_view name) const
    {
        return find([&](Record record) { return record.getString(Filename) == name; });
    }
    Record getByFilename(std::string_view name) const { return required(findByFilename(name)); }
};

struct CreatureDisplayInfoDB : IdTable {
    static constexpr Column ModelID = 1;
    /// An id of `creatureextradb` for a dressed character, else 0.
    static constexpr Column ExtraID = 3;
    static constexpr Column FirstSkin = 6;
    static constexpr int SkinCount = 3;

    CreatureDisplayInfoDB() : IdTable("CreatureDisplayInfo") {}
    Column lastColumn() const override { return FirstSkin + SkinCount - 1; }
};

/// The looks and the outfit of an NPC that is a character.
struct CreatureDisplayInfoExtraDB : IdTable {
    static constexpr Column Race = 1;
    static constexpr Column Gender = 2;
    static constexpr Column SkinColor = 3;
    static constexpr Column Face = 4;
    static constexpr Column HairStyle = 5;
    static constexpr Column HairColor = 6;
    static constexpr Column FacialHair = 7;

    // Ids of `itemdisplaydb`.
    static constexpr Column Head = 8;
    static constexpr Column Shoulder = 9;
    static constexpr Column Shirt = 10;
    static constexpr Column Chest = 11;
    static constexpr Column Belt = 12;
    static constexpr Column Legs = 13;
    static constexpr Column Boots = 14;
    static constexpr Column Bracers = 15;
    static constexpr Column Gloves = 16;
    static constexpr Column Tabard = 17;
    static constexpr Column Cape = 18;

    static constexpr Column BakedTexture = 20;

    CreatureDisplayInfoExtraDB() : IdTable("CreatureDisplayInfoExtra") {}
    Column lastColumn() const override { return BakedTexture; }
};

struct CreatureTypeDB : IdTable {
    static Column Name() { return Localised(1); }

    CreatureTypeDB() : IdTable("CreatureType") {}
    Column lastColumn() const override { return Name(); }
};

inline CreatureModelDB creaturemodeldb;
inline CreatureDisplayInfoDB creaturedisplaydb;
inline CreatureDisplayInfoExtraDB creatureextradb;
inline CreatureTypeDB creaturetypedb;

} // namespace lumbrix
