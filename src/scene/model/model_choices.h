#pragma once

// Choosing what a model wears and plays.

namespace lumbrix {

class Model;
struct TextureGroup;

/// Loads the skin's textures into those of the model's replaceable slots that it uses.
void ApplySkin(Model& model, const TextureGroup& skin);

// For the rest the model must have a player, and an index must name one of its animations.

/// The index of the first standing animation, or else 0.
int StandingAnimation(const Model& model);

/// Appends to the play list what the file says should follow animation `index`, as far as the list
/// has room.
void QueueNextAnimations(Model& model, int index, int loops);

/// Sets how many key bones the secondary animation moves; a number out of range is corrected.
void SetSplitKeyBone(Model& model, int bone);

} // namespace lumbrix
