#pragma once

// The sample game's models, each with its textures and table rows.

#include "platform/image.h"
#include "sample/blp_builder.h"
#include "sample/game.h"
#include "sample/m2_builder.h"
#include "sample/models/names.h"

namespace lumbrix::sample {

/// All of them.
void AddModels(Game& game);

void AddCreature(Game& game);
void AddEffects(Game& game);
void AddTorch(Game& game);
void AddSky(Game& game);
void AddWeapons(Game& game);
void AddArrows(Game& game);
void AddMount(Game& game);
void AddPeople(Game& game);
void AddGear(Game& game);
void AddItems(Game& game);

/// The items' models and their skins, as the display table names them.
namespace gear {
inline constexpr const char* Helm = "Helm_Warden";
inline constexpr const char* Hat = "Helm_Starry";
inline constexpr const char* Pauldron = "Shoulder_Warden";
inline constexpr const char* RightPauldron = "Shoulder_Warden_Right";
inline constexpr const char* Cloak = "Cape_Warden";
inline constexpr const char* Staff = "Stave_Crook";
inline constexpr const char* Shield = "Shield_Sunwheel";
inline constexpr const char* Quiver = "Quiver_Scout";
} // namespace gear

void AddTexture(Game& game, const std::string& name, const Image& image,
                BlpKind kind = BlpKind::Dxt5);

/// A replaceable texture, which lies beside its model.
void AddSkin(Game& game, const std::string& model, std::string_view skin, const Image& image);

/// The tables know a model by another extension.
std::string TableName(std::string_view model);

/// The rows of a creature model, and of one display for each skin from `firstDisplay` on.
void AddCreatureRows(Game& game, const std::string& model, int firstDisplay,
                     std::span<const char* const> skins);

} // namespace lumbrix::sample
