#include "scene/model/model_parts.h"

#include "data/axes.h"

namespace lumbrix {

ModelAnimation::ModelAnimation(const ModelSequenceDef& def)
    : animID(static_cast<std::int16_t>(def.animID)), timeEnd(def.length), moveSpeed(def.moveSpeed),
      flags(def.flags), probability(def.probability), d1(def.d1), d2(def.d2),
      playSpeed(def.playSpeed), boxA(def.boxA), boxB(def.boxB), rad(def.rad),
      NextAnimation(def.NextAnimation), Index(def.Index)
{
}

ModelColor::ModelColor(const ModelColorDef& def, const TrackSource& source)
{
    color.init(def.color, source);
    opacity.init(def.opacity, source);
}

ModelTransparency::ModelTransparency(const ModelTransDef& def, const TrackSource& source)
{
    trans.init(def.trans, source);
}

TextureAnim::TextureAnim(const ModelTexAnimDef& def, const TrackSource& source)
{
    trans.init(def.trans, source);
    rot.init(def.rot, source);
    scale.init(def.scale, source);
}

void TextureAnim::calc(int anim, std::uint32_t time)
{
    if (trans.hasKeys(anim))
        tval = trans.valueAt(anim, time);
    if (rot.hasKeys(anim))
        rval = rot.valueAt(anim, time);
    if (scale.hasKeys(anim))
        sval = scale.valueAt(anim, time);
}

ModelLight::ModelLight(const ModelLightDef& def, const TrackSource& source)
    : type(def.type), parent(def.bone), pos(ConvertPositionAxes(def.pos)), tpos(pos)
{
    ambColor.init(def.ambColor, source);
    ambIntensity.init(def.ambIntensity, source);
    diffColor.init(def.diffColor, source);
    diffIntensity.init(def.diffIntensity, source);
    AttenStart.init(def.attenStart, source);
    AttenEnd.init(def.attenEnd, source);
    UseAttenuation.init(def.visibility, source);
}

ModelCamera::ModelCamera(const ModelCameraDef& def, const TrackSource& source)
    : ok(true), pos(ConvertPositionAxes(def.pos)), target(ConvertPositionAxes(def.target)),
      nearclip(def.nearclip), farclip(def.farclip), fov(def.fov)
{
    tPos.init(def.transPos, source);
    tPos.applyToKeys(ConvertPositionAxes);
    tTarget.init(def.transTarget, source);
    tTarget.applyToKeys(ConvertPositionAxes);
    rot.init(def.rot, source);
}

} // namespace lumbrix
