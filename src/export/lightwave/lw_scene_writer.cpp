/*
 * Writes a Lightwave scene as text: a fixed header, the one object with its bones, a fixed block
 * of lighting settings, then the lights. The lines gather in one `TextFile`, which is saved at the
 * end. Bones and lights are numbered by their place in the scene's lists, and `IdText` turns type
 * and number into the id that the `ParentItem` lines name. The parent ids in the `LWScene` must
 * therefore count the same lists from 0.
 */
#include "export/lightwave/lw_records.h"
#include "export/text_file.h"
#include "platform/log.h"

#include <algorithm>

namespace lumbrix {
namespace {

constexpr std::string_view Header = R"(LWSC
5

RenderRangeType 0
FirstFrame 0
LastFrame 60
FrameStep 1
RenderRangeObject 0
RenderRangeArbitrary 0-60
PreviewFirstFrame 0
PreviewLastFrame 60
PreviewFrameStep 1
CurrentFrame 0
FramesPerSecond 30
ChangeScene 0)";

constexpr std::string_view PathAlignment = R"(PathAlignLookAhead 0.033
PathAlignMaxLookSteps 10
PathAlignReliableDist 0.001)";

constexpr std::string_view Ambience = R"(AmbientColor 1 1 1
AmbientIntensity 0.5
DoubleSidedAreaLights 1
RadiosityType 2
RadiosityInterpolated 1
RadiosityTransparency 0
RadiosityIntensity 1
RadiosityTolerance 0.2928932
RadiosityRays 64
SecondaryBounceRays 16
RadiosityMinPixelSpacing 4
RadiosityMaxPixelSpacing 100
RadiosityMultiplier 1
RadiosityDirectionalRays 0
RadiosityUseGradients 0
RadiosityUseBehindTest 1
BlurRadiosity 1
RadiosityFlags 0
RadiosityCacheModulus 1
RadiosityCacheFilePath radiosity.cache
PixelFilterForceMT 0)";

constexpr float DefaultLightRange = 2.5f;

/// A bone's id ends in the number of its object.
std::string IdText(LWItemId id)
{
    const int type = static_cast<int>(id.type);
    // Both forms put seven hexadecimal digits after the type: number 18 gives 0120000 for a bone
    // and 0000012 for the others. A bone has three digits for its number, so from 4096 on its id
    // grows longer.
    return id.type == LWItemType::Bone ? fmt::format("{}{:03x}0000", type, id.number)
                                       : fmt::format("{}{:07x}", type, id.number);
}

void WriteMotion(TextFile& out, std::string_view kind, Vector3 position)
{
    // Position, rotation and scale in Lightwave's channel order; only the position comes from the
    // caller.
    const float channels[] = {position.x, position.y, position.z, 0, 0, 0, 1, 1, 1};
    out.line("{}Motion", kind);
    out.line("NumChannels {}", std::size(channels));
    for (int number = 0; const float value : channels) {
        out.line("Channel {}", number++);
        // The 1 is the number of keys: a single key at time 0 holds the channel still. The lone
        // brace goes through `lines`, as `line` takes a format string.
        out.lines("{ Envelope\n  1");
        out.line("  Key {:g} 0 0 0 0 0 0 0 0 ", value);
        out.lines("  Behaviors 1 1\n}");
    }
}

void WriteBone(TextFile& out, const LWBone& bone, int number)
{
    const auto [x, y, z] = bone.restPosition;
    out.line("AddBone {}", IdText({LWItemType::Bone, number}));
    out.line("BoneName {}", bone.name);
    out.line("ShowBone 1 -1 0.376471 0.878431 0.941176");
    // `:d` prints the flag as 0 or 1 instead of true or false.
    out.line("BoneActive {:d}", bone.hasWeightMap);
    out.line("BoneStrength 1");
    if (bone.hasWeightMap) {
        // The object's weight map must bear exactly the bone's name, as this line is the link
        // between them.
        out.line("BoneWeightMapName {}", bone.name);
        out.lines("BoneWeightMapOnly 1\nBoneNormalization 1");
    }
    out.line("ScaleBoneStrength 1");
    out.line("BoneRestPosition {:g} {:g} {:g}", x, y, z);
    out.lines("BoneRestDirection 0 0 0\nBoneRestLength 0.25\nBoneType 1");
    WriteMotion(out, "Bone", bone.restPosition);
    out.lines(PathAlignment);
    out.line("ParentItem {}", IdText(bone.parent));
    out.line("IKInitialState 0");
}

void WriteObject(TextFile& out, const LWScene& scene)
{
    out.line("LoadObjectLayer 1 {} {}", IdText({}), scene.objectPath.string());
    out.lines("ChangeObject 0\nShowObject 7 -1 0.376471 0.878431 0.941176 \nGroup 0");
    WriteMotion(out, "Object", {});
    out.lines(PathAlignment);
    out.lines("IKInitialState 0\nSubPatchLevel 3 3\nShadowOptions 7\n\n");
    if (!scene.bones.empty())
        out.lines("BoneFalloffType 5\nFasterBones 0");
    for (int number = 0; const LWBone& bone : scene.bones)
        WriteBone(out, bone, number++);
}

/// Lightwave's colours end at 1, so the excess goes into the intensity.
void ReduceColour(LWLight& light)
{
    constexpr float Step = 0.99f;
    // An infinite part would never shrink to 1, and the loop below would not end.
    if (!IsFinite(light.colour))
        light.colour = {1, 1, 1};
    // Each step keeps the product of colour and intensity. With a brightest part of 2 and an
    // intensity of 1, 69 steps lead to about 0.9997 and 2.0007.
    while (std::max({light.colour.x, light.colour.y, light.colour.z}) > 1) {
        light.colour *= Step;
        light.intensity /= Step;
    }
    if (!std::isfinite(light.intensity))
        light.intensity = 1;
}

// Takes a copy, since `ReduceColour` changes the light.
void WriteLight(TextFile& out, LWLight light, int number)
{
    out.line("AddLight {}", IdText({LWItemType::Light, number}));
    out.line("LightName {}", light.name);
    out.line("ShowLight 1 -1 0.941176 0.376471 0.941176");
    WriteMotion(out, "Light", light.position);
    out.line("ParentItem {}", IdText(light.parent));
    if (light.parent.type != LWItemType::Bone)
        out.line();

    ReduceColour(light);
    out.line("LightColor {:g} {:g} {:g}", light.colour.x, light.colour.y, light.colour.z);
    out.line("LightIntensity {:g}", light.intensity);
    out.lines("LightType 1\nLightFalloffType 2");
    // A range of 0, a negative one or NaN fails the comparison and gets the default.
    out.line("LightRange {:g}", light.range > 0 ? light.range : DefaultLightRange);
    out.lines("ShadowType 1\nShadowColor 0 0 0\nPlugin LightHandler 1 PointLight\nEndPlugin\n\n");
}

} // namespace

void WriteLWScene(const fs::path& path, const LWScene& scene)
{
    TextFile out;
    out.lines(Header);
    WriteObject(out, scene);
    out.lines(Ambience);
    out.line();
    for (int number = 0; const LWLight& light : scene.lights)
        WriteLight(out, light, number++);
    out.save(path);
    Log("Opened {} for writing...", path.string());
}

} // namespace lumbrix
