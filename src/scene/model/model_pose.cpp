#include "data/settings.h"
#include "scene/model/gl_matrix.h"
#include "scene/model/model.h"

namespace lumbrix {

namespace {

/// The id of the animation whose first moment is a pair of fists.
constexpr std::size_t HandsClosedAnimation = 15;

/// No track has keys for it but those on a global sequence.
constexpr int RestPose = -1;

/// Poses a model's bones, each by the first call that reaches it or one of its descendants.
class Poser {
public:
    Poser(ModelData& posed, const Matrix& modelView) : model(posed), view(modelView)
    {
        for (Bone& bone : model.bones)
            bone.calc = false;
    }

    void firstBones(std::ptrdiff_t count, AnimTime at)
    {
        for (std::ptrdiff_t i = 0; i < count; ++i)
            model.bones[i].calcMatrix(model.bones, at, view);
    }

    void firstKeyBones(std::size_t count, AnimTime at)
    {
        for (std::size_t id = 0; id < std::min(count, KeyBoneCount); ++id)
            keyBone(id, at);
    }

    void keyBones(KeyBone first, KeyBone last, AnimTime at)
    {
        for (auto id = static_cast<std::size_t>(first); id <= static_cast<std::size_t>(last); ++id)
            keyBone(id, at);
    }

private:
    void keyBone(std::size_t id, AnimTime at)
    {
        if (const int index = model.keyBoneLookup[id]; index >= 0)
            model.bones[index].calcMatrix(model.bones, at, view);
    }

    ModelData& model;
    const Matrix& view;
};

AnimTime ClosedHands(const ModelData& model)
{
    const bool listed = model.animLookup.size() > HandsClosedAnimation;
    const int index = listed ? std::max<int>(model.animLookup[HandsClosedAnimation], 0) : 0;
    return {index, model.anims[index].timeStart + 1};
}

} // namespace

void Model::update(int ms)
{
    if (animPlayer)
        animPlayer->tick(ms);
    updateEmitters(static_cast<float>(ms) / 1000);
}

void Model::updateEmitters(float seconds)
{
    if (!showParticles || !showParticle)
        return;
    for (ParticleSystem& system : particleSystems)
        system.update(seconds, bones[system.parent]);
}

void Model::animate(int animIndex)
{
    AnimTime at{animIndex, animPlayer ? animPlayer->frame : 0};
    if (useGlobalClock && IndexOrNone(animIndex, anims) >= 0) {
        const ModelAnimation& sequence = anims[animIndex];
        at.time = sequence.timeStart + globalTime % std::max(sequence.length(), 1u);
    }
    pose(at, hasBillboard ? CurrentModelView() : Matrix());

    for (ParticleSystem& system : particleSystems)
        system.setup(at.anim, at.time);
    for (RibbonEmitter& ribbon : ribbons)
        ribbon.setup(at.anim, at.time, bones[ribbon.parent]);
}

void Model::pose(AnimTime at, const Matrix& view)
{
    anim = at.anim;
    animtime = at.time;
    calcBones(anims.empty() ? AnimTime{RestPose} : at, view);
    if (animGeometry)
        SkinVertices(origVertices, bones, vertices, normals);

    for (ModelLight& light : lights) {
        if (light.parent >= 0) {
            light.tpos = bones[light.parent].mat.transformPoint(light.pos);
            light.tdir = bones[light.parent].mrot.transformPoint(light.dir);
        }
    }
    for (TextureAnim& texAnim : texAnims)
        texAnim.calc(at.anim, at.time);
}

void Model::calcBones(AnimTime at, const Matrix& view)
{
    Poser poser(*this, view);
    if (animPlayer) {
        const AnimPlayer& player = *animPlayer;
        const AnimTime upperBody =
            player.secondaryAnim >= 0 ? AnimTime{player.secondaryAnim, player.secondaryFrame} : at;
        const AnimTime mouth =
            player.mouthAnim >= 0 ? AnimTime{player.mouthAnim, player.mouthFrame} : upperBody;

        // The bones up to the root carry the whole body, so no overlay may reach them first.
        poser.firstBones(keyBoneLookup[KeyBone::Root] + (isChar ? 1 : 0), at);
        poser.firstKeyBones(player.secondaryBones, upperBody);
        poser.keyBones(KeyBone::Head, KeyBone::Jaw, mouth);
        poser.keyBones(isChar ? KeyBone::BTH : KeyBone::Root, KeyBone::Wheel8, upperBody);
        if (isChar) {
            const AnimTime fist = ClosedHands(*this);
            poser.keyBones(KeyBone::RFingerIndex, KeyBone::RThumb, closeRHand ? fist : at);
            poser.keyBones(KeyBone::LFingerIndex, KeyBone::LThumb, closeLHand ? fist : at);
        }
    }
    poser.firstBones(std::ssize(bones), at);
}

} // namespace lumbrix
