/*
 * Writes a model as an M3 file and saves its textures. ExportM2toM3 keeps the state of the export
 * in one M3Export job: mesh and emitters are built first, the textures are saved next, and the
 * writers then fill job.file, which is committed last.
 */
#include "export/m3/modelexport_m3.h"

#include "export/export_textures.h"
#include "export/m3/m3_export.h"
#include "export/source_files.h"
#include "platform/output_file.h"

namespace lumbrix {
namespace {

void SaveTextures(M3Export& job, const fs::path& beside)
{
    std::string prefix = job.options.texturePath;
    const fs::path folder = MakeDirectories(beside, prefix);
    // Only the names stored in the materials need the separator: the folder "tex" and a saved file
    // "a.png" give the image "tex\a.png".
    if (!prefix.empty() && !prefix.ends_with('/') && !prefix.ends_with('\\'))
        prefix += '\\';

    TextureFiles textures;
    for (int number = 0; M3MaterialKey & key : job.materials)
        key.image =
            prefix +
            textures.save(job.model, {.tex = key.texture}, number++, folder).filename().string();
}

} // namespace

void ExportM2toM3(const Model& model, const fs::path& path, const ExportOptions& options)
{
    LogExportSettings("M3", model.modelName, path.native(), options, &model);
    // Made before the job, so a failure to read the model's files comes before an M3File exists
    // for the path.
    const SourceFiles sources(model);

    M3Export job{.model = model,
                 .options = options.m3,
                 .baseName = path.stem(),
                 .animations = ChooseM3Animations(model, options.m3),
                 .file = M3File(path)};
    if (options.m3.particles && !options.m3.latestContent)
        job.particleSystems = model.particleSystems;
    const M3Mesh mesh = BuildM3Mesh(job, sources.view.bytes(), options.m3.latestContent);
    const std::vector<M3Emitter> emitters = BuildM3Emitters(job);
    SaveTextures(job, path.parent_path());

    job.file.model.name = job.file.WriteM3String(job.baseName);
    WriteM3Sequences(job);
    WriteM3Bones(job);
    WriteM3Mesh(job, mesh);
    WriteM3Attachments(job);
    WriteM3Materials(job);
    job.file.model.emitters = job.file.write(emitters);
    WriteM3BindPose(job);
    job.file.commit();
}

} // namespace lumbrix
