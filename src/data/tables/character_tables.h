#pragma once

#include "data/tables/table.h"

namespace lumbrix {

inline constexpr int Male = 0;
inline constexpr int Female = 1;
inline constexpr int WorgenRace = 22;

enum class SectionType { Skin, Face, FacialHair, Hair, Underwear };

struct ChrRacesDB : IdTable {
    /// What the names of helmet models call the race.
    static constexpr Column ShortName = 6;
    /// The race's folder below "Character".
    static Column FolderName();
    /// A word such as "Normal".
    static Column FacialHairKind() { return ByVersion(17, 65); }

    ChrRacesDB() : IdTable("ChrRaces") {}
    Column lastColumn() const override { return FacialHairKind(); }

    std::optional<Record> findByName(std::string_view folderName) const;
    Record getByName(std::string_view folderName) const { return required(findByName(folderName)); }
};

struct ChrClassesDB : IdTable {
    static Column Name() { return Localised(ByVersion(3, 4)); }

    ChrClassesDB() : IdTable("ChrClasses") {}
    Column lastColumn() const override { return Name(); }
};

/// The textures that a character's skin is composed of.
struct CharSectionsDB : DBCFile {
    static constexpr Column Race = 1;
    static constexpr Column Gender = 2;
    static constexpr Column Type = 3;
    static constexpr Column Texture = 4;
    static constexpr Column SecondTexture = 5;
    static constexpr Column ThirdTexture = 6;
    /// The number of the face, the hair style and the like.
    static constexpr Column Section = 8;
    static constexpr Column Color = 9;

    CharSectionsDB() : DBCFile("CharSections") {}
    Column lastColumn() const override { return Color; }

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
    static constexpr Column Race = 1;
    static constexpr Column Gender = 2;
    static constexpr Column Style = 3;
    /// 0 for a bald head.
    static constexpr Column Geoset = 4;

    CharHairGeosetsDB() : DBCFile("CharHairGeosets") {}
    Column lastColumn() const override { return Geoset; }
};

struct CharacterFacialHairStylesDB : DBCFile {
    static Column Race() { return ByVersion(1, 0); }
    static Column Gender() { return ByVersion(2, 1); }
    static Column Style() { return ByVersion(3, 2); }

    // The variants of the geoset groups 1 to 3; the file has the last two swapped.
    static Column Geoset100() { return ByVersion(4, 3); }
    static Column Geoset200() { return ByVersion(6, 5); }
    static Column Geoset300() { return ByVersion(5, 4); }

    CharacterFacialHairStylesDB() : DBCFile("CharacterFacialHairStyles") {}
    Column lastColumn() const override { return Geoset200(); }

    std::optional<Record> findByParams(int race, int gender, int style) const;
    Record getByParams(int race, int gender, int style) const
    {
        return required(findByParams(race, gender, style));
    }

    int getStylesFor(int race, int gender) const;
};

struct CharStartOutfitDB : IdTable {
    /// Three values of one byte each, to be read with `Record::getByte`.
    static constexpr Column RaceClassGender = 1;
    static constexpr int RaceByte = 4;
    static constexpr int ClassByte = 5;
    static constexpr int GenderByte = 6;

    static constexpr Column FirstItem = 2;
    static constexpr int ItemCount = 24;

    CharStartOutfitDB() : IdTable("CharStartOutfit") {}
    Column lastColumn() const override { return FirstItem + ItemCount - 1; }
};

inline ChrRacesDB racedb;
inline ChrClassesDB classdb;
inline CharSectionsDB chardb;
inline CharHairGeosetsDB hairdb;
inline CharacterFacialHairStylesDB facialhairdb;
inline CharStartOutfitDB startoutfitdb;

} // namespace lumbrix
