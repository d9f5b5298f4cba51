/*
 * Sets the fixed-function GL state that drawing relies on: switches, material, ambient light and
 * numbered lights. BeginFrame() must come first, as it resets the material that ApplyLighting()
 * may replace. GL transforms a light's position by the model-view matrix current at the call, so
 * PlaceLights() sends positions again under the matrix that the lights should follow.
 */
#include "scene/frame_state.h"

#include "scene/gl.h"
#include "scene/guides.h"
#include "scene/video.h"
#include "scene/world/world_light.h"

namespace lumbrix {
namespace {

constexpr Vector4 Grey(float level)
{
    return {level, level, level, 1};
}

constexpr Vector4 Black = Grey(0);
constexpr Vector4 White = Grey(1);
// GL's own defaults.
constexpr Vector4 PlainAmbient = Grey(0.2f);
constexpr Vector4 PlainDiffuse = Grey(0.8f);
// GL reads a cutoff of 180 as a light that shines in all directions.
constexpr float NoCutOff = 180;

void SetMaterial(Vector4 ambient, Vector4 diffuse)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, Black.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, White.data());
}

void PlaceLight(int index, const LightDetails& light)
{
    glLightfv(GL_LIGHT0 + index, GL_POSITION, light.pos.data());
    glLightfv(GL_LIGHT0 + index, GL_SPOT_DIRECTION, light.target.data());
}

void ApplyLight(int index, const LightDetails& light)
{
    const GLenum id = GL_LIGHT0 + index;
    SetEnabled(id, light.enabled);
    glLightfv(id, GL_DIFFUSE, light.diffuse.data());
    glLightfv(id, GL_AMBIENT, light.ambience.data());
    glLightfv(id, GL_SPECULAR, light.specular.data());

    // Other kinds get the factors 1, 0 and 0, which divide by 1 at any distance and clear what an
    // earlier positional light left in this slot.
    const bool fades = light.type == LightKind::Positional;
    glLightf(id, GL_CONSTANT_ATTENUATION, fades ? light.constantAttenuation : 1);
    glLightf(id, GL_LINEAR_ATTENUATION, fades ? light.linearAttenuation : 0);
    glLightf(id, GL_QUADRATIC_ATTENUATION, fades ? light.quadraticAttenuation : 0);
    glLightf(id, GL_SPOT_CUTOFF, light.type == LightKind::Spot ? light.arc : NoCutOff);
    PlaceLight(index, light);
}

// In ambient mode the first light's diffuse colour lights everything, whether or not that light is
// enabled. In model-only mode, a model without lights gets full white instead of staying dark.
Vector4 AmbientLight(const Lighting& lighting, bool modelHasLights)
{
    if (lighting.lightType == LightType::Ambient)
        return lighting.lights[0].diffuse;
    if (lighting.lightType == LightType::ModelOnly)
        return modelHasLights ? Black : White;
    return PlainAmbient;
}

} // namespace

void BeginFrame(int width, int height, Vector3 colour)
{
    videoSettings.InitGL();
    videoSettings.Resize(width, height);

    // Normalising keeps brightness independent of scale: at scale 2, normals would otherwise
    // arrive at half length and diffuse light would be halved.
    for (const GLenum feature : {GL_TEXTURE_2D, GL_DEPTH_TEST, GL_LIGHTING, GL_NORMALIZE})
        glEnable(feature);
    for (const GLenum feature : {GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE})
        glDisable(feature);
    // The depth mask also governs glClear, so it must be on before the depth buffer is cleared
    // below.
    glDepthMask(GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4fv(White.data());
    SetMaterial(PlainAmbient, PlainDiffuse);

    glClearColor(colour.x, colour.y, colour.z, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ApplyLighting(const Lighting& lighting, bool modelHasLights)
{
    if (lighting.trueLighting) {
        // GL ignores material calls for components that follow the current colour, so the tracking
        // ends first.
        glDisable(GL_COLOR_MATERIAL);
        SetMaterial(White, White);
    }
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, AmbientLight(lighting, modelHasLights).data());
    for (int index = 0; index < LightCount; ++index)
        ApplyLight(index, lighting.lights[index]);
}

void PlaceLights(const Lighting& lighting, bool relative)
{
    const bool marked = lighting.drawLightObjects && lighting.lightType == LightType::Dynamic;
    for (int index = 0; index < LightCount; ++index) {
        const LightDetails& light = lighting.lights[index];
        // A light of the other kind keeps the position it already has.
        if (!light.enabled || light.relative != relative)
            continue;
        PlaceLight(index, light);
        if (marked)
            RenderLight(light);
    }
}

void ApplyWorldLighting()
{
    // Doodads switch these on as they need them.
    constexpr LightDetails DoodadLight{.type = LightKind::Positional,
                                       .constantAttenuation = 0,
                                       .linearAttenuation = 0.7f,
                                       .quadraticAttenuation = 0.03f};
    constexpr Vector4 Ambient = Grey(WorldAmbient);

    // At distance 10 the divisor is 0.7 * 10 + 0.03 * 100 = 10, so a tenth of the light arrives.
    for (int index = 0; index < LightCount; ++index)
        ApplyLight(index, DoodadLight);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Ambient.data());
}

void TranslateAndTurn(Vector3 offset, Vector3 degrees)
{
    // Vertices meet these calls in reverse: turned about z, y and x, then moved. The offset is
    // therefore not turned.
    glTranslatef(offset.x, offset.y, offset.z);
    glRotatef(degrees.x, 1, 0, 0);
    glRotatef(degrees.y, 0, 1, 0);
    glRotatef(degrees.z, 0, 0, 1);
}

} // namespace lumbrix
