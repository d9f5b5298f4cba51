#pragma once

// The names and ids of the sample game's models, for tests and documents to ask for.

#include <array>

namespace lumbrix::sample {

/// Rows of the animation table.
namespace animation {
inline constexpr int Stand = 0, Walk = 4, Run = 5, HandsClosed = 15, AttackUnarmed = 16;
inline constexpr int Attack1H = 17, EmoteTalk = 60, EmoteWave = 67, Mount = 91;
} // namespace animation

/// A small dragon. Its sequences are Stand, Walk and AttackUnarmed, the last from an .anim file and
/// with a breath of fire. It has two views, a camera, and both palms as attachment points.
inline constexpr const char* CreatureModel = "Creature\\Pipwyrm\\Pipwyrm.m2";
inline constexpr const char* CreatureAnimFile = "Creature\\Pipwyrm\\Pipwyrm0016-00.anim";
inline constexpr std::array CreatureSkins{"PipwyrmEmber", "PipwyrmFrost", "PipwyrmMoss"};
/// The display ids of the skins follow each other from here.
inline constexpr int CreatureDisplay = 101;

/// A saddled bird that stands, walks and runs; it is on the list of ridable models.
inline constexpr const char* MountModel = "Creature\\Dunestrider\\Dunestrider.m2";
inline constexpr std::array MountSkins{"DunestriderSand", "DunestriderTeal"};
inline constexpr int MountDisplay = 111;

/// Has particles of both emitter kinds, a billboard and a light; its records are the longer ones.
inline constexpr const char* TorchModel = "World\\Props\\Torch\\Torch.m2";

/// Has ribbons and no particles. Its sequences are Stand and Attack1H.
inline constexpr const char* SwordModel = "Item\\ObjectComponents\\Weapon\\Sword_Dawn.m2";
inline constexpr std::array SwordSkins{"Sword_Dawn_Gold", "Sword_Dawn_Jade"};

/// Its clouds drift by a texture animation.
inline constexpr const char* SkyModel = "Environments\\Stars\\MeadowSkyBox.m2";

inline constexpr int Race = 1;
inline constexpr const char* RaceName = "Valefolk";
inline constexpr const char* RaceShortName = "Va";
inline constexpr const char* MaleModel = "Character\\Valefolk\\Male\\ValefolkMale.m2";
inline constexpr const char* FemaleModel = "Character\\Valefolk\\Female\\ValefolkFemale.m2";

/// For either gender. Hair style n shows geoset n + 2, but the last is bald; facial style 0 shows
/// no geoset.
inline constexpr int SkinColorCount = 3, FaceCount = 3, HairColorCount = 4, HairStyleCount = 4;
inline constexpr int FacialStyleCount = 3;

/// Item ids. An item's display id is `DisplayOf` its id.
namespace item {
// The warden's set.
inline constexpr int Helm = 1001, Pauldrons = 1002, Breastplate = 1003, Belt = 1004;
inline constexpr int Leggings = 1005, Boots = 1006, Bracers = 1007, Gauntlets = 1008;
inline constexpr int Cloak = 1009, Sword = 1010;
// The start outfit. The mitts have no cuffs and go under the robe; the staff glows of itself.
inline constexpr int Hat = 1011, Robe = 1012, Mitts = 1013, Sash = 1014, Staff = 1015;
inline constexpr int Necklace = 1016, Shirt = 1017, Shield = 1018, Quiver = 1019, Tabard = 1020;
inline constexpr int GuildTabard = 5976;
// Missing from the item list: the first is in the second set, the other only in the item table.
inline constexpr int UnlistedBlade = 1021, UnlistedShirt = 1022;

constexpr int DisplayOf(int id)
{
    return id + 20000;
}

/// A chest piece that no item has; `npc::UnlistedDisplay` wears it.
inline constexpr int NpcOnlyDisplay = 29000;
} // namespace item

inline constexpr int WardenSet = 31, WandererSet = 32;
inline constexpr const char* WardenSetName = "Warden's Garb";
inline constexpr int MageClass = 8;
inline constexpr const char* MageClassName = "Hedge Mage";

namespace npc {
/// NPC ids: the dragon and the bird in their first skins, a man in the warden's set and a woman in
/// the start outfit. The two people have baked textures.
inline constexpr int Creature = 501, Mount = 502, Warden = 511, Mage = 512;
inline constexpr int WardenDisplay = 121, MageDisplay = 122;
/// A dressed figure that is missing from the NPC list.
inline constexpr int UnlistedDisplay = 123;
inline constexpr const char* WardenTexture = "Textures\\Bakednpctextures\\Warden.blp";
inline constexpr const char* MageTexture = "Textures\\Bakednpctextures\\Mage.blp";

struct Looks {
    int skinColor, face, hairStyle, hairColor, facialHair;
};
/// No two of the warden's looks are alike but his face and his beard, which the mage's tell apart.
inline constexpr Looks WardenLooks{1, 2, 0, 3, 2}, MageLooks{0, 1, 1, 1, 0};
} // namespace npc

/// The enchantment sets `FlameEffect` on points 0 to 2 of a weapon; the staff's own visual sets
/// `SparkleEffect` on point 4.
inline constexpr const char* EnchantmentName = "Kindling";
inline constexpr int FlameVisual = 41, SparkleVisual = 42;
inline constexpr const char* FlameEffect = "Spells\\Enchantments\\Kindling.m2";
inline constexpr const char* SparkleEffect = "Spells\\Enchantments\\Sparkle.m2";

/// How many of the guild tabard's choices have textures.
inline constexpr int TabardBackgrounds = 51, TabardBorders = 10, TabardBorderColors = 2;
inline constexpr int TabardIcons = 4, TabardIconColors = 2;

} // namespace lumbrix::sample
