/*
 * Holds the helpers that the model files share for textures and table rows, and the function that
 * adds the whole collection to the game. Textures go in under full paths, while the tables refer
 * to models with a changed extension and to skins by bare name.
 */
#include "sample/models/models.h"

#include "platform/archive_name.h"

#include <fmt/core.h>

namespace lumbrix::sample {
namespace {

void AddAnimationNames(Game& game)
{
    using namespace animation;
    const std::pair<int, const char*> names[] = {{Stand, "Stand"},
                                                 {Walk, "Walk"},
                                                 {Run, "Run"},
                                                 {HandsClosed, "HandsClosed"},
                                                 {AttackUnarmed, "AttackUnarmed"},
                                                 {Attack1H, "Attack1H"},
                                                 {EmoteTalk, "EmoteTalk"},
                                                 {EmoteWave, "EmoteWave"},
                                                 {Mount, "Mount"}};
    for (const auto& [id, name] : names)
        game.addRow(animdb, {{AnimationDataDB::ID, id}, {AnimationDataDB::Name, name}});
}

} // namespace

void AddModels(Game& game)
{
    AddAnimationNames(game);
    AddEffects(game);
    AddCreature(game);
    AddTorch(game);
    AddSky(game);
    AddWeapons(game);
    AddArrows(game);
    AddMount(game);
    AddPeople(game);
    AddGear(game);
    AddItems(game);
}

void AddTexture(Game& game, const std::string& name, const Image& image, BlpKind kind)
{
    // The viewer samples the first level alone.
    game.addFile(name, BuildBlp(image, kind, false));
}

void AddSkin(Game& game, const std::string& model, std::string_view skin, const Image& image)
{
    // The file goes into the model's folder, because a display row gives just the skin's name.
    // Skins are stored as Dxt1, unlike the Dxt5 that AddTexture uses by default.
    AddTexture(game, fmt::format("{}\\{}.blp", FolderOf(model), skin), image, BlpKind::Dxt1);
}

std::string TableName(std::string_view model)
{
    // "Torch.m2" becomes "Torch.mdx", with the folders kept.
    return WithoutExtension(model) + ".mdx";
}

void AddCreatureRows(Game& game, const std::string& model, int firstDisplay,
                     std::span<const char* const> skins)
{
    // The model's id comes from the display id: 111 gives 11. Two models whose first displays
    // share the same tens would get the same id.
    const int modelId = firstDisplay / 10;
    game.addRow(creaturemodeldb,
                {{CreatureModelDB::ID, modelId}, {CreatureModelDB::Filename, TableName(model)}});
    int display = firstDisplay;
    // Displays are numbered in the order of the skins, so two skins from 111 on take 111 and 112.
    // An eleventh skin there would run into 121, the warden's display.
    for (const char* skin : skins) {
        game.addRow(creaturedisplaydb, {{CreatureDisplayInfoDB::ID, display++},
                                        {CreatureDisplayInfoDB::ModelID, modelId},
                                        {CreatureDisplayInfoDB::FirstSkin, skin}});
    }
}

} // namespace lumbrix::sample
