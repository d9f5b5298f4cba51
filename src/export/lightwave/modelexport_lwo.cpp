/*
 * Exports a model, a WMO or a map tile as a Lightwave object, the first two with a scene that
 * loads it. Each export works out its paths, logs the settings, gathers the geometry and saves the
 * object. Gathering also receives the `LWScene` that is written afterwards, so the object has to
 * come first. `SaveObject` and `SaveScene` log a `FileError` and pass it on as an `ExportError`
 * with a text for the user.
 */
#include "export/lightwave/modelexport_lwo.h"

#include "export/export_error.h"
#include "export/lightwave/lw_gather.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/text.h"
#include "scene/model/model.h"
#include "scene/world/map_tile.h"
#include "scene/world/wmo.h"

namespace lumbrix {
namespace {

constexpr const char* SceneFailure = Translatable("Scene Export Failure");

void SaveObject(const LWObject& object, const fs::path& path, std::string_view kind,
                const char* failure)
{
    Log("Sending {} Data to LWO Writing Function...", kind);
    // `front` needs at least one layer in the object. Only the first layer is looked at, and the
    // check stands before the write, so a refused object leaves the file at `path` untouched.
    if (object.layers.front().points.empty()) {
        Log("Error: No Layer Data. Unable to write object file.");
        LogLine(failure);
        throw ExportError(Translatable("Error"),
                          Translatable("No Layer Data found.\nUnable to write object file."));
    }
    // Only a `FileError` is translated; anything else passes through unchanged.
    try {
        WriteLWObject(path, object);
    } catch (const FileError& error) {
        LogUnwritable(path);
        throw ExportError(Translatable("Writing Error"), failure, error.what());
    }
}

bool AllowsScene(const ExportOptions::Lightwave& options)
{
    return options.lights || options.doodads || options.cameras || options.bones;
}

void SaveScene(const LWScene& scene, const fs::path& path, const ExportOptions& options)
{
    Log("Export Lightwave Scene Function running.");
    // Throws before the scene file is opened. The object is saved by then and stays.
    if (!AllowsScene(options.lightwave))
        throw ExportError(
            SceneFailure,
            Translatable(
                "Global variables don't allow for scene generation. Unable to write scene file."));
    try {
        WriteLWScene(path, scene);
    } catch (const FileError& error) {
        Log("Error: Unable to open file \"{}\". Could not export the scene.", path.string());
        throw ExportError(SceneFailure,
                          Translatable("Unable to open the scene file for exporting."),
                          error.what());
    }
}

} // namespace

void ExportM2toLWO(const Attachment& root, const Model& model, const fs::path& path,
                   const ExportOptions& options)
{
    const LWPaths paths(
        path, model.modelType == ModelType::Character ? "" : FolderOf(model.modelName), options);
    LogExportSettings("LWO", model.modelName, paths.object.native(), options, &model);
    LWScene scene{paths.object};
    // The gathering runs first, as an argument, and gets `scene` to fill; `SaveScene` below relies
    // on that.
    SaveObject(GatherM2ForLW(root, model, paths, options, scene), paths.object, "M2",
               Translatable("Error Writing the M2 file to a Lightwave Object."));
    Log("LWO Object \"{}\" Writing Complete.", paths.object.string());
    SaveScene(scene, paths.scene, options);
}

void ExportWMOtoLWO(const WMO& wmo, const fs::path& path, const ExportOptions& options)
{
    const LWPaths paths(path, FolderOf(wmo.name), options);
    LogExportSettings("LWO", wmo.name, paths.object.native(), options, nullptr);
    LWScene scene{paths.object};
    SaveObject(GatherWMOForLW(wmo, paths, options, scene), paths.object, "WMO",
               Translatable("Error Writing the WMO file to a Lightwave Object."));
    Log("LWO Object Writing Complete.");
    // `SaveScene` throws when all four options are off, so this check lets a WMO be exported as an
    // object alone.
    if (AllowsScene(options.lightwave))
        SaveScene(scene, paths.scene, options);
}

void ExportADTtoLWO(const MapTile& tile, const fs::path& path, const ExportOptions& options)
{
    // The options only shape the paths and the log here; the gathering does not see them.
    const LWPaths paths(path, FolderOf(tile.name), options);
    LogExportSettings("LWO", tile.name, paths.object.native(), options, nullptr);
    SaveObject(GatherADTForLW(tile), paths.object, "ADT",
               Translatable("Error Writing the ADT file to a Lightwave Object."));
    Log("LWO Object Writing Complete.");
}

} // namespace lumbrix
