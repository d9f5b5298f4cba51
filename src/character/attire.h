#pragma once

// What a character's details come to on its model. Working it out takes the tables, but neither the
// model nor the GL.

#include "character/char_details.h"
#include "character/char_texture.h"

#include <map>
#include <optional>

namespace lumbrix {

class Model;

/// A character's geoset id is 100 times its group plus its variant. The groups without a name here
/// always show their first variant.
enum class GeosetGroup {
    /// Each of its geosets is shown or hidden by itself.
    Hair = 0,
    Facial1 = 1,
    Facial2 = 2,
    Facial3 = 3,
    Gloves = 4,
    Boots = 5,
    Ears = 7,
    Sleeves = 8,
    Legs = 9,
    Tabard = 12,
    Robe = 13,
    Cape = 15,
};

inline constexpr std::size_t GeosetGroupCount = 19;

/// The variant that hides its whole group, the one of a bare body, and the one that adds ears, a
/// tabard or a robe's skirt to that.
inline constexpr int NoVariant = 0, BareVariant = 1, WornVariant = 2;

struct Attire {
    /// A bare body, without ears or facial hair.
    Attire();

    /// Nothing for a geoset that it has no say in.
    std::optional<bool> shows(std::uint32_t geosetId) const;

    /// Gives a replaceable texture its file, by which the model's texture list then names it too.
    void setListedTexture(TextureType type, std::string_view file);

    CharTexture body;
    /// The files of the other replaceable textures.
    std::map<TextureType, std::string> textures;
    /// The new names in the model's texture list.
    std::map<TextureType, std::string> listedNames;
    /// The files that take the place of the model's own, by texture index.
    std::map<std::size_t, std::string> ownTextures;

    EnumArray<GeosetGroup, int, GeosetGroupCount> geosetChoice;
    /// Whether each of the race's hair geosets is shown, by id.
    std::map<std::uint32_t, bool> hairGeosets;
    bool bald = false;
    /// Nothing leaves the eyes as they are.
    std::optional<EyeGlow> eyeGlow;
};

/// A record that the tables lack is logged, and leaves out only what it would have given.
Attire PlayerAttire(const CharDetails& details, const TabardDetails& tabard);

/// The equipment of `details` is display ids. Nothing when the race has no skin at all.
std::optional<Attire> NpcAttire(const CharDetails& details, const std::string& bakedTexture);

/// Needs the GL. The textures that are replaced are released.
void ApplyAttire(Model& model, const Attire& attire);

} // namespace lumbrix
