/*
 * Names the images of an export and writes them to disk. The two convenience overloads of
 * `TextureFiles::save` only work out a path; the one that takes a finished path decides whether to
 * write, reuse or rename. Its memory is the `saved` map, so sharing and renaming work only among
 * calls on the same object.
 */
#include "export/export_textures.h"

#include "platform/archive_name.h"
#include "platform/image_file.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scene/model/model.h"

#include <algorithm>

namespace lumbrix {

namespace {

/// Without what would break a line of an exported text, or pass for a folder's end on disk.
std::string Printable(std::string name)
{
    // The parameter is unsigned so that bytes above 127, as in UTF-8 names, do not turn negative
    // and count as control characters.
    std::ranges::replace_if(
        name, [](unsigned char c) { return c < ' ' || c == '/'; }, '_');
    return name;
}

} // namespace

std::string ExportStem(std::string_view archiveName)
{
    return Printable(StemOf(archiveName));
}

std::string ExportTextureName(const Model& model, const ModelRenderPass& pass, int number)
{
    if (IndexOrNone(pass.tex, model.TextureList) >= 0) {
        if (std::string stem = ExportStem(model.TextureList[pass.tex]); !stem.empty())
            return stem;
    }
    // Reached for an index outside the list and for an empty stem alike. Number 7 of a model with
    // the stem "bear" gives "bear_Image_007".
    return fmt::format("{}_Image_{:03}", ExportStem(model.modelName), number);
}

void SaveTexture(const TextureRef& texture, const fs::path& path)
{
    SaveImage(texture.loaded() ? texture.pixels() : Image(1, 1, {255, 255, 255}), path,
              path.native().ends_with('g') ? ImageFormat::Png : ImageFormat::Tga);
}

fs::path TextureFolder(const fs::path& base, std::string_view textureName, bool preserveDirs)
{
    return MakeDirectories(base, preserveDirs ? Printable(FolderOf(textureName)) : "");
}

fs::path TextureFiles::save(const TextureRef& texture, const fs::path& path)
{
    fs::path free = path;
    for (int number = 2;; ++number) {
        const auto taken = saved.find(ToLower(free.native()));
        if (taken == saved.end())
            break;
        // A texture that was renamed earlier is found again too, because the search walks the same
        // row of names until it meets its own entry.
        if (const auto& [owner, place] = taken->second; owner == texture)
            return place;
        // Built from `path`, not from the last attempt, so suffixes do not pile up: a.tga,
        // a_2.tga, a_3.tga.
        free.replace_filename(
            fmt::format("{}_{}{}", path.stem().string(), number, path.extension().string()));
    }

    Log("Exporting Image: {}", free.string());
    SaveTexture(texture, free);
    // Recorded after the write, so an image whose saving threw is not taken for present.
    saved[ToLower(free.native())] = {texture, free};
    return free;
}

fs::path TextureFiles::save(const Model& model, const ModelRenderPass& pass, int number,
                            const fs::path& folder)
{
    return save(model.textureAt(pass.tex),
                folder / (ExportTextureName(model, pass, number) + ".tga"));
}

fs::path TextureFiles::save(const TextureRef& texture, const fs::path& folder, bool preserveDirs)
{
    const std::string stem = ExportStem(texture.name());
    return save(texture, TextureFolder(folder, texture.name(), preserveDirs) /
                             ((stem.empty() ? "Untextured" : stem) + ".tga"));
}

} // namespace lumbrix
