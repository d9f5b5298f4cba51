#include "scene/model/model_data.h"

#include "scene/model/names.h"

namespace lumbrix {

ModelData::ModelData() : source(std::make_unique<TrackSource>())
{
    keyBoneLookup.fill(-1);
    attLookup.fill(-1);
}

bool ModelData::isAnimated() const
{
    const auto tints = [](const ModelColor& each) {
        return each.color.type != Interpolation::None || each.opacity.type != Interpolation::None;
    };
    const auto fades = [](const ModelTransparency& each) {
        return each.trans.type != Interpolation::None;
    };
    return animGeometry || hasParticles || header.nCameras > 0 || !texAnims.empty() ||
           !lights.empty() || std::ranges::any_of(colors, tints) ||
           std::ranges::any_of(transparency, fades);
}

const ModelAttachment* ModelData::attachment(AttachmentPoint id) const
{
    return attLookup.holds(id) && attLookup[id] >= 0 ? &atts[attLookup[id]] : nullptr;
}

std::string_view ModelData::keyBoneName(int bone) const
{
    return KeyBoneNames[std::ranges::find(keyBoneLookup, bone) - keyBoneLookup.begin()];
}

} // namespace lumbrix
