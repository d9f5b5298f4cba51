#pragma once

#include "data/vector.h"

#include <array>
#include <cstdint>

namespace lumbrix {

/// The numbers are stored in lighting files.
enum class LightKind : std::uint16_t { Positional = 0, Spot = 1, Directional = 2 };

/// One of the user's lights.
struct LightDetails {
    static constexpr float WidestArc = 90;

    bool enabled = false;
    /// Moves and turns with the model.
    bool relative = false;
    LightKind type = LightKind::Directional;
    /// A spot's cut-off angle in degrees.
    float arc = WidestArc;
    float constantAttenuation = 1;
    float linearAttenuation = 0;
    float quadraticAttenuation = 0;
    /// As GL takes it: a direction when w is 0.
    Vector4 pos{0, 0.2f, 1, 1};
    /// Where a spot points.
    Vector4 target{0, -1, 0, 1};
    Vector4 diffuse{1, 1, 1, 1};
    Vector4 ambience{1, 1, 1, 1};
    Vector4 specular{1, 1, 1, 1};

    /// Also makes `pos` a direction or a place, as the kind demands.
    void setType(LightKind kind)
    {
        type = kind;
        pos.w = kind == LightKind::Directional ? 0 : 1;
    }

    friend bool operator==(const LightDetails&, const LightDetails&) = default;
};

inline constexpr int LightCount = 4;

/// Only the first light is on from the start.
constexpr LightDetails DefaultLight(int index)
{
    return {.enabled = index == 0};
}

enum class LightType { Ambient, Dynamic, ModelOnly };

/// How a model is lit: all that the lighting menu and pane set and a lighting file holds. It is
/// plain data, which every frame hands to GL anew.
struct Lighting {
    /// Light n drives GL_LIGHT0 + n.
    std::array<LightDetails, LightCount> lights{DefaultLight(0)};
    LightType lightType = LightType::Dynamic;
    /// Marks the place of each dynamic light.
    bool drawLightObjects = false;
    /// A white material, which gives back the lights' colours in full.
    bool trueLighting = false;

    friend bool operator==(const Lighting&, const Lighting&) = default;
};

} // namespace lumbrix
