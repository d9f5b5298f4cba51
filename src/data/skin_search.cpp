/*
 * Collects the skins that a creature or item model can wear, and picks one to start with.
 * `FindSkins` chooses the search by the beginning of the model's path. Each search gathers texture
 * groups from the client tables first and then from texture files beside the model, all into one
 * set, which drops duplicates. The result also carries the number of skins that the random start
 * is drawn from.
 */
#include "data/skin_search.h"

#include "data/archive_files.h"
#include "data/random.h"
#include "data/tables/creature_tables.h"
#include "data/tables/item_tables.h"
#include "platform/archive_name.h"
#include "platform/log.h"

#include <algorithm>

namespace lumbrix {
namespace {

using SkinSet = std::set<TextureGroup>;

void AddSingleTexture(int base, std::string_view name, SkinSet& skins)
{
    if (!name.empty())
        skins.insert(TextureGroup::Of(base, {std::string(name)}));
}

/// A skin names its textures without a folder, so those in sub-folders are of no use.
bool FilterSkinFile(std::string_view name, std::string_view prefix)
{
    // The prefix test must come before `substr`, which throws when the name is shorter than the
    // prefix.
    return EndsWithNoCase(name, "blp") && StartsWithNoCase(name, prefix) &&
           !Contains(name.substr(prefix.size()), "\\");
}

void AddTextureFiles(int base, std::string_view prefix, SkinSet& skins)
{
    // Gathers all matches first; each file then becomes a skin of a single texture, named without
    // folder or extension.
    std::set<FileTreeItem> files;
    ListArchiveFiles(files, [&](std::string_view name) { return FilterSkinFile(name, prefix); });
    for (const FileTreeItem& file : files)
        AddSingleTexture(base, StemOf(file.fileName), skins);
}

void AddCreatureTableSkins(std::string_view modelName, SkinSet& skins)
{
    // Without case, since the file tree spells a name differently from the table.
    const std::string tableName = WithoutExtension(modelName) + ".mdx";
    const auto model = creaturemodeldb.find([&](DBCFile::Record record) {
        return EqualsNoCase(record.getString(CreatureModelDB::Filename), tableName);
    });
    // A model that is not in the table, or whose kind has no skins, adds nothing here; user skins
    // and texture files are still searched.
    if (!model || model->getInt(CreatureModelDB::Kind) == CreatureModelDB::KindWithoutSkins)
        return;

    const std::uint32_t modelID = model->getUInt(CreatureModelDB::ID);
    Log("Found model in CreatureModelDB, id: {}", modelID);
    for (const DBCFile::Record display : creaturedisplaydb) {
        if (display.getUInt(CreatureDisplayInfoDB::ModelID) != modelID)
            continue;
        // A display without a first texture is passed over, even if it names a later one.
        if (TextureGroup skin = CreatureDisplaySkin(display); !skin.tex[0].empty())
            skins.insert(std::move(skin));
    }
}

SkinChoices FindCreatureSkins(std::string_view modelName)
{
    Log("Searching skins for '{}'", modelName);
    SkinSet skins;
    AddCreatureTableSkins(modelName, skins);
    if (AddUserSkins(ToLower(modelName), skins))
        Log("Found user skins");

    // Counted before the folder's files go in. With 3 skins from the table and the user and 10
    // more from files, the start is drawn from 3; with none named, from all the files.
    const std::size_t named = skins.size();
    // The closing backslash keeps out folders whose names merely begin like this one.
    AddTextureFiles(TextureGroup::CreatureBase, FolderOf(modelName) + '\\', skins);
    const std::size_t startCount = named > 0 ? named : skins.size();
    return {std::move(skins), startCount};
}

/// The name of an item's model in the display table.
std::string ItemTableName(std::string_view modelName)
{
    // A helmet has one file for each race and gender, which follow the last underscore.
    const std::string stem = StemOf(modelName);
    // Only the last part is cut: under a "head" folder, "helm_a_hum" becomes "helm_a.mdx". A stem
    // without an underscore stays whole.
    const bool isHelmet = ContainsNoCase(modelName, "\\head\\") && Contains(stem, "_");
    return (isHelmet ? BeforeLast(stem, '_') : stem) + ".mdx";
}

SkinChoices FindItemSkins(std::string_view modelName)
{
    constexpr std::pair<TableColumn, TableColumn> ModelAndTextureColumns[] = {
        {ItemDisplayInfoDB::Model, ItemDisplayInfoDB::Texture},
        {ItemDisplayInfoDB::SecondModel, ItemDisplayInfoDB::SecondTexture}};

    SkinSet skins;
    const std::string tableName = ItemTableName(modelName);
    for (const DBCFile::Record display : itemdisplaydb) {
        // A display has two models, each with its own texture. Both pairs are checked, since the
        // model may stand in either or in both.
        for (const auto& [model, texture] : ModelAndTextureColumns) {
            if (EqualsNoCase(display.getString(model), tableName))
                AddSingleTexture(TextureGroup::ItemBase, display.getString(texture), skins);
        }
    }
    // The prefix is the model's path without extension, so "sword.m2" finds "sword_red.blp" in its
    // folder, but also "sword2.blp".
    AddTextureFiles(TextureGroup::ItemBase, WithoutExtension(modelName), skins);
    const std::size_t startCount = skins.size();
    return {std::move(skins), startCount};
}

} // namespace

int SkinChoices::pickStart() const
{
    // The highest draw would give `startCount` itself, hence the upper limit. With 4 skins, a draw
    // of 16384 gives 2 and 32767 gives 4, cut to 3. With none, the unsigned `startCount - 1` wraps
    // to a huge value and the result is 0, which is then no valid index.
    return static_cast<int>(std::min(startCount * Random() / RandomMax, startCount - 1));
}

SkinChoices FindSkins(std::string_view modelName)
{
    if (StartsWithNoCase(modelName, "creature"))
        return FindCreatureSkins(modelName);
    if (StartsWithNoCase(modelName, "item"))
        return FindItemSkins(modelName);
    // Other models get no skins from here.
    return {};
}

TextureGroup CreatureDisplaySkin(DBCFile::Record display)
{
    std::array<std::string, CreatureDisplayInfoDB::SkinCount> names;
    // The skin columns stand next to each other in the table, so the index is added to the first.
    for (int i = 0; i < CreatureDisplayInfoDB::SkinCount; ++i)
        names[i] = display.getString(CreatureDisplayInfoDB::FirstSkin + i);
    return TextureGroup::Of(TextureGroup::CreatureBase, std::move(names));
}

std::string MakeSkinTexture(std::string_view modelName, std::string_view skinName)
{
    // Keeps the folder with its closing backslash: for "creature\bear\bear.m2" that is 21 - 7 = 14
    // characters, and the skin "brown" gives "creature\bear\brown.blp".
    const std::size_t folderSize = modelName.size() - FileNameOf(modelName).size();
    return fmt::format("{}{}.blp", modelName.substr(0, folderSize), skinName);
}

} // namespace lumbrix
