/*
 * Gathers the user's choices into one `ExportOptions` value and writes the log entries that open
 * an export or report its failure. Exporters work from that value, so a setting changed later does
 * not reach an export already given its options. `LogExportSettings` writes the common lines
 * first, then the animation of the selected model, then what belongs to the file type.
 */
#include "export/export_options.h"

#include "data/content_version.h"
#include "data/settings.h"
#include "data/tables.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/model/model.h"

namespace lumbrix {
namespace {

// In the order of the `DoodadsAs` enumerators, whose number is the index: `LayerPerSet` is 2 and
// finds the third text. A new enumerator needs its text at the same place.
constexpr std::array DoodadsAsLabels = {
    Translatable("All Doodads as Nulls"),
    Translatable("All Doodads as Scene Objects"),
    Translatable("Each Doodad Set as a Seperate Layer"),
    Translatable("All Doodads as a Single Layer"),
    Translatable("Doodads as a Single Layer, Per Group"),
};

void LogFlag(std::string_view label, bool value)
{
    Log("{}: {}", label, value ? "True" : "False");
}

std::string AnimationName(const Model& model, int index)
{
    // The index may have been chosen for another model, so one that does not fit this model yields
    // a placeholder and is never used for access.
    return IndexOrNone(index, model.anims) < 0
               ? "???"
               : animdb.nameOf(static_cast<int>(model.anims[index].animID));
}

void LogLightwaveOptions(const ExportOptions::Lightwave& options)
{
    LogFlag("Preserve Lightwave Directories", options.preserveDirs);
    LogFlag("Export Doodads", options.doodads);
    LogFlag("Export Lights", options.lights);
    LogFlag("Export Cameras", options.cameras);
    LogFlag("Export Bones", options.bones);
    Log("Export Doodads as: {}", DoodadsAsLabel(options.doodadsAs));
}

void LogM3Options(const ExportOptions::M3& options, const Model* model)
{
    Log("Bound Scale: {:f}", options.boundScale);
    Log("Sphere Scale: {:f}", options.sphereScale);
    Log("Texture Path: \"{}\"", options.texturePath);
    Log("Number Animations to Export: {}", options.anims.size());
    // The names come from the model, so without one the log stops at the number of animations.
    if (options.anims.empty() || !model)
        return;
    Log("Animation List:\n\tOriginal Name, Exported Name");
    // Entry i of both lists belongs together. The names set the number of rounds, so `anims` must
    // have at least as many entries.
    for (std::size_t i = 0; i < options.animNames.size(); ++i)
        Log("\t{}, {}", AnimationName(*model, options.anims[i]), options.animNames[i]);
}

} // namespace

ExportOptions OptionsFromSettings()
{
    // `selectedModel` is not set here and stays null; until the caller fills it in, the log has no
    // animation line. The doodad number is cast without a range check, which `DoodadsAsLabel`
    // allows for.
    return {
        .initPoseOnly = modelExportInitOnly,
        .preserveDirs = modelExportPreserveDirs,
        .useLumbrixPosRot = modelExportUseLumbrixPosRot,
        .lightwave = {.preserveDirs = modelExportLWPreserveDirs,
                      .lights = modelExportLWExportLights,
                      .doodads = modelExportLWExportDoodads,
                      .cameras = modelExportLWExportCameras,
                      .bones = modelExportLWExportBones,
                      .doodadsAs = static_cast<DoodadsAs>(modelExportLWDoodadsAs)},
        .x3d = {.animation = modelExportX3DExportAnimation,
                .centerModel = modelExportX3DCenterModel},
        .m3 = {.boundScale = modelExportM3BoundScale,
               .sphereScale = modelExportM3SphereScale,
               .texturePath = modelExportM3TexturePath,
               .anims = modelExportM3Anims,
               .animNames = modelExportM3AnimNames,
               .particles = showParticle,
               .latestContent = TOCVersion >= LatestContent},
    };
}

const char* DoodadsAsLabel(DoodadsAs choice)
{
    // A negative number becomes a huge unsigned one, so a single comparison refuses both ends: -1
    // and 5 each give an empty text.
    const auto index = static_cast<std::size_t>(choice);
    return index < DoodadsAsLabels.size() ? DoodadsAsLabels[index] : "";
}

void LogExportSettings(std::string_view fileType, std::string_view objectName,
                       std::string_view fileName, const ExportOptions& options, const Model* model)
{
    Log("\n\n{0}\n   Exporting Model...\n{0}\n", std::string(72, '='));
    Log("Exporting Model: {}", objectName);
    Log("Exporting to File: {}", fileName);
    Log("Exporting File Type: {}", fileType);
    LogFlag("Export Init Mode", options.initPoseOnly);
    LogFlag("Preserve Directories", options.preserveDirs);
    LogFlag("Use Lumbrix Position & Rotation", options.useLumbrixPosRot);

    // The pose is the selected model's, and only while the shown one plays.
    const Model* selected = model ? options.selectedModel : nullptr;
    if (selected && !selected->anims.empty()) {
        // Whether it plays is asked of the exported model, but the player is the selected one's.
        // Unless both agree, animation 0 and frame 0 are logged, and the player is not
        // dereferenced.
        const bool playing = model->animated && selected->animPlayer;
        const int anim = playing ? selected->currentAnim() : 0;
        Log("isAnimated: {}, Current Anim: {} ({}), Current Frame: {}", selected->animated, anim,
            AnimationName(*selected, anim), playing ? selected->animPlayer->frame : 0);
    }

    // The type must match exactly, capitals included. Other types, such as "FBX", add nothing to
    // the common lines.
    if (fileType == "LWO") {
        LogLightwaveOptions(options.lightwave);
    } else if (fileType == "X3D") {
        LogFlag("Export Animation", options.x3d.animation);
        LogFlag("Center Model", options.x3d.centerModel);
    } else if (fileType == "M3") {
        // Passes the selected model, not the exported one, since the animation names are looked up
        // there; it may be null.
        LogM3Options(options.m3, selected);
    }
}

void LogUnwritable(const fs::path& path)
{
    Log("Error: Unable to open file '{}'. Could not export model.", path.string());
}

} // namespace lumbrix
