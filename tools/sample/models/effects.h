#pragma once

// Fire and sparks, as several models use them.

#include "sample/m2_builder.h"

namespace lumbrix::sample {

inline constexpr const char* FlameTexture = "Spells\\Flame.blp";
inline constexpr const char* GlowTexture = "Spells\\Glow.blp";
inline constexpr const char* SparkTexture = "Spells\\Spark.blp";
inline constexpr const char* TrailTexture = "Spells\\Trail.blp";

/// The pass of a light that is added to what lies behind it.
constexpr M2Pass GlowPass(int texture)
{
    return {.texture = texture,
            .blend = BlendMode::AdditiveAlpha,
            .flags =
                ModelRenderFlags::Unlit | ModelRenderFlags::TwoSided | ModelRenderFlags::NoZWrite};
}

/// A flame of about this height, from a texture index of `FlameTexture`.
M2Particles Flame(int texture, int bone, Vector3 position, float height);

/// Sparks that fly about this far, from a texture index of `SparkTexture`.
M2Particles Sparks(int texture, int bone, Vector3 position, float reach, Vector3 colour);

} // namespace lumbrix::sample
