#pragma once

#include "data/tables/table.h"

namespace lumbrix {

inline constexpr int Male = 0;
inline constexpr int Female = 1;
inline constexpr int WorgenRace = 22;

enum class SectionType { Skin, Face, FacialHair, Hair, Underwear };

struct ChrRacesDB : IdTable {
    /// What the names of helmet models call the race.
    static constexpr TableColumn ShortName = 6;
    /// The race's folder below "Character".
    static TableColumn FolderName();
    /// A word such as "Normal".
    static TableColumn FacialHairKind() { return ByVersion(17, 65); }

    ChrRacesDB() : IdTable("ChrRaces") {}
    TableColumn lastColumn() const override { return FacialHairKind(); }

    std::optional<Record> findByName(std::string_view folderName) const;
    Record getByName(std::string_view folderName) const { return required(findByName(folderName)); }
};

struct ChrClassesDB : IdTable {
    static TableColumn Name() { return Localised(ByVersion(3, 4)); }

    ChrClassesDB() : IdTable("ChrClasses") {}
    TableColumn lastColumn() const override { return Name(); }
};

/// The textures that a character's skin is composed of.
struct CharSectionsDB : DBCFile {
    static constexpr TableColumn Race = 1;
    static constexpr TableColumn Gender = 2;
    static constexpr TableColumn Type = 3;
    static constexpr TableColumn Texture = 4;
    static constexpr TableColumn SecondTexture = 5;
    static constexpr TableColumn ThirdTexture = 6;
    /// The number of the face, the hair style and the like.
    static constexpr TableColumn Section = 8;
    static constexpr TableColumn Color = 9;

    CharSectionsDB() : DBCFile("CharSections") {}
    TableColumn lastColumn() const override { return Color; }

    std::optional<Record> findByParams(int race, int gender, SectionType type, int section,
                                       int color) const;
    Record getByParams(int race, int gender, SectionType type, int section, int color) const
    {
        return required(findByParams(race, gender, type, section, color));
    }

    /// The number of faces.
    int getVariationsFor(int race, int gender) const;
    int getColorsFor(int race, int gender, SectionType type) const;
};

struct CharHairGeosetsDB : DBCFile {
    static constexpr TableColumn Race = 1;
    static constexpr TableColumn Gender = 2;
    static constexpr TableColumn Style = 3;
    /// 0 for a bald head.
    static constexpr TableColumn Geoset = 4;

    CharHairGeosetsDB() : DBCFile("CharHairGeosets") {}
    TableColumn lastColumn() const override { return Geoset; }
};

struct CharacterFacialHairStylesDB : DBCFile {
    static TableColumn Race() { return ByVersion(1, 0); }
    static TableColumn Gender() { return ByVersion(2, 1); }
    static TableColumn Style() { return ByVersion(3, 2); }

    // The variants of the geoset groups 1 to 3; the file has the last two swapped.
    static TableColumn Geoset100() { return ByVersion(4, 3); }
    static TableColumn Geoset200() { return ByVersion(6, 5); }
    static TableColumn Geoset300() { return ByVersion(5, 4); }

    CharacterFacialHairStylesDB() : DBCFile("CharacterFacialHairStyles") {}
    TableColumn lastColumn() const override { return Geoset200(); }

    std::optional<Record> findByParams(int race, int gender, int style) const;
    Record getByParams(int race, int gender, int style) const
    {
        return required(findByParams(race, gender, style));
    }

    int getStylesFor(int race, int gender) const;
};

struct CharStartOutfitDB : IdTable {
    /// Three values of one byte each, to be read with `Record::getByte`.
    static constexpr TableColumn RaceClassGender = 1;
    static constexpr int RaceByte = 4;
    static constexpr int ClassByte = 5;
    static constexpr int GenderByte = 6;

    static constexpr TableColumn FirstItem = 2;
    static constexpr int ItemCount = 24;

    CharStartOutfitDB() : IdTable("CharStartOutfit") {}
    TableColumn lastColumn() const override { return FirstItem + ItemCount - 1; }
};

inline ChrRacesDB racedb;
inline ChrClassesDB classdb;
inline CharSectionsDB chardb;
inline CharHairGeosetsDB hairdb;
inline CharacterFacialHairStylesDB facialhairdb;
inline CharStartOutfitDB startoutfitdb;

} // namespace lumbrix
