#pragma once

#include "platform/files.h"
#include "scene/texture.h"

#include <map>
#include <string>

namespace lumbrix {

class Model;
struct ModelRenderPass;

/// The stem of an archive name, made fit to name a file and to stand in a line of text.
std::string ExportStem(std::string_view archiveName);

/// The name, without extension, for the image of a pass's texture. `number` goes into it when the
/// texture has no name of its own.
std::string ExportTextureName(const Model& model, const ModelRenderPass& pass, int number);

/// As PNG when the path ends in a 'g', else as TGA. A texture that did not load is saved as the
/// view shows it, plain white, so that no export names a missing file. Throws `FileError`.
void SaveTexture(const TextureRef& texture, const fs::path& path);

/// Creates the folder for a texture's image: `base`, or with `preserveDirs` the texture's archive
/// folder below that.
fs::path TextureFolder(const fs::path& base, std::string_view textureName, bool preserveDirs);

/// The images of one export.
class TextureFiles {
public:
    /// Saves the texture, once however often it is asked for, and returns where: at `path`, or with
    /// a number added to the name when another texture has taken that. Throws `FileError`.
    fs::path save(const TextureRef& texture, const fs::path& path);

    /// Saves a pass's texture in `folder`, under its `ExportTextureName`, as a TGA.
    fs::path save(const Model& model, const ModelRenderPass& pass, int number,
                  const fs::path& folder);

    /// Saves a texture file of the archives as a TGA under its own name, in its `TextureFolder`.
    fs::path save(const TextureRef& texture, const fs::path& folder, bool preserveDirs);

private:
    /// By the path in lower case, since the files may be taken to a disk that ignores case.
    std::map<std::string, std::pair<TextureRef, fs::path>> saved;
};

} // namespace lumbrix
