#include "scene/model/model_choices.h"

#include "data/skin_search.h"
#include "scene/model/model.h"

#include <algorithm>

namespace lumbrix {
namespace {

constexpr std::uint32_t StandAnimID = 0;

} // namespace

void ApplySkin(Model& model, const TextureGroup& skin)
{
    for (int i = 0; i < std::ssize(skin.tex); ++i) {
        const TextureType slot{skin.base + i};
        if (skin.tex[i].empty() || !model.useReplaceTextures[slot])
            continue;
        const std::string name = MakeSkinTexture(model.name, skin.tex[i]);
        model.replaceTextures[slot] = TextureRef(name);
        model.renameTexture(slot, name);
    }
}

int StandingAnimation(const Model& model)
{
    const auto found = std::ranges::find(model.anims, StandAnimID, &ModelAnimation::animID);
    return found != model.anims.end() ? static_cast<int>(found - model.anims.begin()) : 0;
}

void QueueNextAnimations(Model& model, int index, int loops)
{
    // The bound also ends a chain that leads back into itself.
    for (int added = 1; added < AnimPlayer::MaxEntries; ++added) {
        index = model.anims[index].NextAnimation;
        if (index < 0 || index >= std::ssize(model.anims))
            return;
        model.animPlayer->addAnim(index, loops);
    }
}

void SetSplitKeyBone(Model& model, int bone)
{
    model.animPlayer->secondaryBones =
        bone < 0 ? AnimPlayer::DefaultSecondaryBones : std::min<std::uint32_t>(bone, KeyBoneCount);
}

} // namespace lumbrix
