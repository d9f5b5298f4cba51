/*
 * Carries a finished Attire over to a model: which geosets are visible, which textures fill the
 * replaceable ones, and what the texture list calls them. ApplyAttire sets visibility by asking
 * Attire::shows, then the textures, and the eye glow last. That order counts, because the glow is
 * recognised by names in the texture list, which the texture step may change, and overrides the
 * visibility set before.
 */
#include "character/attire.h"

#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/model/model.h"

#include <algorithm>

namespace lumbrix {
namespace {

constexpr std::uint32_t BaldScalp = 1;

constexpr std::array SeparateTextures{TextureType::Cape, TextureType::Hair, TextureType::Fur,
                                      TextureType::CreatureSkin1};

void UpdateTextureList(Model& model, TextureType type, const std::string& name)
{
    // The positions in specialTextures match those in TextureList, so the index found in one names
    // the entry of the other. A model without this type has nothing to rename.
    const auto found = std::ranges::find(model.specialTextures, type);
    if (found == model.specialTextures.end())
        return;
    Log("Updating {} to {}", model.TextureList[found - model.specialTextures.begin()], name);
    model.renameTexture(type, name);
}

void ApplyTextures(Model& model, const Attire& attire)
{
    model.replaceTextures[TextureType::Body] = ComposeCharTexture(attire.body);
    for (const TextureType type : SeparateTextures) {
        const auto file = attire.textures.find(type);
        // A type without a file gets an empty reference, so a cape that was taken off does not
        // linger from the attire before.
        model.replaceTextures[type] =
            file != attire.textures.end() ? TextureRef(file->second) : TextureRef();
    }
    for (const auto& [index, file] : attire.ownTextures) {
        // An attire is worked out without the model, so an index may lie beyond its textures; such
        // an entry is skipped.
        if (index < model.textures.size())
            model.textures[index] = TextureRef(file);
    }
    for (const auto& [type, name] : attire.listedNames)
        UpdateTextureList(model, type, name);
}

/// The glowing eyes have no geoset ids of their own; they are known by their textures.
void ApplyEyeGlow(Model& model, EyeGlow glow)
{
    for (const ModelRenderPass& pass : model.passes) {
        // A negative index means a pass without a texture. Its empty name matches nothing, and the
        // geoset is left alone.
        const std::string texture = pass.tex < 0 ? "" : FileNameOf(model.TextureList[pass.tex]);
        if (!ContainsNoCase(texture, "eyeglow"))
            continue;
        const bool deathKnight = ContainsNoCase(texture, "deathknight");
        // Default shows the ordinary glow and hides the death knight's, DeathKnight does the
        // reverse, and None hides both.
        model.showGeosets[pass.geoset] =
            deathKnight ? glow == EyeGlow::DeathKnight
                        : glow != EyeGlow::None && glow != EyeGlow::DeathKnight;
    }
}

} // namespace

Attire::Attire()
{
    geosetChoice.fill(BareVariant);
    // Variant 1 would already be facial hair in these groups, so they start at the variant that
    // hides them.
    for (const auto group : {GeosetGroup::Facial1, GeosetGroup::Facial2, GeosetGroup::Facial3})
        geosetChoice[group] = NoVariant;
}

// Id 802 is group 8, variant 2, and is shown only while the choice for Sleeves is 2. Id 5 falls in
// group 0 and is looked up among the hair geosets. Id 1 is in group 0 as well, so the scalp has to
// be tested first.
std::optional<bool> Attire::shows(std::uint32_t geosetId) const
{
    const std::size_t group = geosetId / ModelGeoset::IdsPerGroup;
    const auto variant = static_cast<int>(geosetId % ModelGeoset::IdsPerGroup);
    if (geosetId == BaldScalp)
        return bald;
    if (group > 0 && group < GeosetGroupCount && variant != NoVariant)
        return variant == geosetChoice[group];
    if (const auto hair = hairGeosets.find(geosetId); hair != hairGeosets.end())
        return hair->second;
    return std::nullopt;
}

// An empty file leaves both maps untouched, so an earlier entry stays.
void Attire::setListedTexture(TextureType type, std::string_view file)
{
    if (!file.empty())
        textures[type] = listedNames[type] = file;
}

void ApplyAttire(Model& model, const Attire& attire)
{
    for (std::size_t i = 0; i < model.geosets.size(); ++i) {
        if (const std::optional<bool> shown = attire.shows(model.geosets[i].id))
            model.showGeosets[i] = *shown;
    }
    ApplyTextures(model, attire);
    if (attire.eyeGlow)
        ApplyEyeGlow(model, *attire.eyeGlow);
}

} // namespace lumbrix
