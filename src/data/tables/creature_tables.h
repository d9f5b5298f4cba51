/*
 * Names the columns that lead from a creature's display record to its model file, its skins and,
 * through `ExtraID`, the looks and outfit of a dressed character. Columns are fixed numbers except
 * for the creature type's name, which moves with the language. The tables are shared objects at
 * the end of the header, and their id lookups come from `IdTable`.
 */
#pragma once

#include "data/tables/table.h"

namespace lumbrix {

struct CreatureModelDB : IdTable {
    static constexpr TableColumn Kind = 1;
    /// The `Kind` of a model that takes no skins from the display table.
    static constexpr int KindWithoutSkins = 4;
    /// The model's archive name, with the extension ".mdx".
    static constexpr TableColumn Filename = 2;

    CreatureModelDB() : IdTable("CreatureModelData") {}
    // The highest column that the struct names; one added beyond it must be returned here instead.
    TableColumn lastColumn() const override { return Filename; }

    // Scans the records and compares case as well, unlike `ChrRacesDB::findByName`, so the name
    // must be spelled as in the table.
    std::optional<Record> findByFilename(std::string_view name) const
    {
        return find([&](Record record) { return record.getString(Filename) == name; });
    }
    Record getByFilename(std::string_view name) const { return required(findByFilename(name)); }
};

struct CreatureDisplayInfoDB : IdTable {
    static constexpr TableColumn ModelID = 1;
    /// An id of `creatureextradb` for a dressed character, else 0.
    static constexpr TableColumn ExtraID = 3;
    // The skin names fill a run of `SkinCount` columns: 6, 7 and 8.
    static constexpr TableColumn FirstSkin = 6;
    static constexpr int SkinCount = 3;

    CreatureDisplayInfoDB() : IdTable("CreatureDisplayInfo") {}
    // 6 + 3 - 1 = 8, the last of the skins.
    TableColumn lastColumn() const override { return FirstSkin + SkinCount - 1; }
};

/// The looks and the outfit of an NPC that is a character.
struct CreatureDisplayInfoExtraDB : IdTable {
    static constexpr TableColumn Race = 1;
    static constexpr TableColumn Gender = 2;
    static constexpr TableColumn SkinColor = 3;
    static constexpr TableColumn Face = 4;
    static constexpr TableColumn HairStyle = 5;
    static constexpr TableColumn HairColor = 6;
    static constexpr TableColumn FacialHair = 7;

    // Ids of `itemdisplaydb`.
    static constexpr TableColumn Head = 8;
    static constexpr TableColumn Shoulder = 9;
    static constexpr TableColumn Shirt = 10;
    static constexpr TableColumn Chest = 11;
    static constexpr TableColumn Belt = 12;
    static constexpr TableColumn Legs = 13;
    static constexpr TableColumn Boots = 14;
    static constexpr TableColumn Bracers = 15;
    static constexpr TableColumn Gloves = 16;
    static constexpr TableColumn Tabard = 17;
    static constexpr TableColumn Cape = 18;

    static constexpr TableColumn BakedTexture = 20;

    CreatureDisplayInfoExtraDB() : IdTable("CreatureDisplayInfoExtra") {}
    TableColumn lastColumn() const override { return BakedTexture; }
};

struct CreatureTypeDB : IdTable {
    // A function, because the language offset is known only at run time and a constant could not
    // follow it.
    static TableColumn Name() { return Localised(1); }

    CreatureTypeDB() : IdTable("CreatureType") {}
    TableColumn lastColumn() const override { return Name(); }
};

// `inline` gives the whole program one object of each table, however many files include this
// header.
inline CreatureModelDB creaturemodeldb;
inline CreatureDisplayInfoDB creaturedisplaydb;
inline CreatureDisplayInfoExtraDB creatureextradb;
inline CreatureTypeDB creaturetypedb;

} // namespace lumbrix
