/*
 * Turns display and race ids into the archive names of models by way of the client tables. A
 * creature record without an extra id leads to its own model and skin, while one with an extra id
 * leads on to a race and gender, and so to a character model. Both creature paths look records up
 * with `getByID`, whose exception `FindCreatureDisplay` turns into an empty result.
 */
#include "data/displays.h"

#include "data/mpq.h"
#include "data/skin_search.h"
#include "data/tables.h"
#include "platform/archive_name.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

/// The table does not say which of them holds a model.
constexpr const char* ItemFolders[] = {"Head", "Shoulder", "Quiver", "Shield", "Weapon"};

CreatureDisplay PlainCreature(const DBCFile::Record& display)
{
    const auto model = creaturemodeldb.getByID(display.getInt(CreatureDisplayInfoDB::ModelID));
    // Whatever extension the table gives is replaced, so "Wolf.mdx" is asked for as "Wolf.m2".
    CreatureDisplay creature{WithoutExtension(model.getString(CreatureModelDB::Filename)) + ".m2"};

    if (TextureGroup skin = CreatureDisplaySkin(display); !skin.tex[0].empty())
        creature.skin = std::move(skin);
    return creature;
}

std::string CharacterModel(const DBCFile::Record& race, int gender)
{
    // The folder name is used twice: "Orc" with `Male` gives "Character\Orc\Male\OrcMale.m2".
    return fmt::format(R"(Character\{0}\{1}\{0}{1}.m2)", race.getString(ChrRacesDB::FolderName()),
                       gender == Male ? "Male" : "Female");
}

CreatureDisplay DressedCharacter(int extraId)
{
    using Extra = CreatureDisplayInfoExtraDB;
    const auto extra = creatureextradb.getByID(extraId);
    const auto race = racedb.getByID(extra.getInt(Extra::Race));
    return {.modelName = CharacterModel(race, extra.getInt(Extra::Gender)), .extraId = extraId};
}

} // namespace

std::optional<std::string> FindItemModel(int displayId)
{
    const auto display = itemdisplaydb.findByID(displayId);
    if (!display)
        return std::nullopt;
    const std::string stem = WithoutExtension(display->getString(ItemDisplayInfoDB::Model));
    for (const char* folder : ItemFolders) {
        std::string name = fmt::format(R"(Item\ObjectComponents\{}\{}.M2)", folder, stem);
        // An empty file counts as missing, and the search goes on. When two folders hold the same
        // name, the order of `ItemFolders` decides.
        if (MPQFile::getFileSize(name) > 0)
            return name;
    }
    return std::nullopt;
}

std::optional<std::string> FindCharacterModel(int raceId, int gender)
{
    const auto race = racedb.findByID(raceId);
    return race ? std::optional(CharacterModel(*race, gender)) : std::nullopt;
}

std::optional<CreatureDisplay> FindCreatureDisplay(int displayId)
{
    try {
        const auto display = creaturedisplaydb.getByID(displayId);
        const int extraId = display.getInt(CreatureDisplayInfoDB::ExtraID);
        return extraId == 0 ? PlainCreature(display) : DressedCharacter(extraId);
    } catch (const DBCFile::NotFound&) {
        return std::nullopt;
    }
}

} // namespace lumbrix
