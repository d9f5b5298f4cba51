/*
 * Copies files and textures out of the game archives to the disk. Textures are decoded and saved
 * as pictures, while other files are saved as they come. Reading failures are thrown as
 * `FileError` with the bare file name, and `FreeName` finds target names that do not collide.
 */
#include "scene/archive_export.h"

#include "platform/archive_name.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/text.h"
#include "scene/texture.h"

#include <algorithm>

namespace lumbrix {
namespace {

// Throws instead of returning an empty picture, so the callers can save or compare the result
// without a check.
Image ExtractPicture(const std::string& name)
{
    Image picture = LoadTextureImage(name);
    if (picture.empty())
        throw FileError(FileNameOf(name),
                        Translatable("the texture cannot be read from the archives"));
    return picture;
}

} // namespace

bool IsTextureFile(std::string_view name)
{
    return ExtensionOf(name) == "blp";
}

fs::path ExportFolder(std::string_view archiveFolder)
{
    return DiskPath(fs::current_path() / "Export", archiveFolder);
}

fs::path MakeExportFolder(std::string_view archiveFolder)
{
    return MakeDirectories(fs::current_path() / "Export", archiveFolder);
}

MPQFile ExtractFile(const std::string& name)
{
    MPQFile file(name);
    // A file that is at its end right after opening counts as unreadable.
    if (file.isEof()) {
        Log("Error: Could not extract {}\n", name);
        throw FileError(FileNameOf(name), Translatable("it cannot be read from the archives"));
    }
    return file;
}

fs::path FreeName(const fs::path& folder, std::string_view fileName, const TakenPath& taken)
{
    const std::string plain = DiskFileName(fileName).string();
    fs::path target = folder / plain;
    // Without a dot, `rfind` gives `npos`, which is cut to the length so that the extension is
    // empty: "a.b.blp" becomes "a.b (2).blp", and "notes" becomes "notes (2)".
    const std::size_t dot = std::min(plain.rfind('.'), plain.size());
    // An empty `taken` accepts the plain name at once. The numbers start at 2, as the plain name
    // is the first.
    for (int number = 2; taken && taken(target); ++number) {
        target = folder / fmt::format("{} ({}){}", std::string_view(plain).substr(0, dot), number,
                                      std::string_view(plain).substr(dot));
    }
    return target;
}

std::string ExportName(const std::string& name, std::optional<ImageFormat> picture)
{
    if (!picture)
        return FileNameOf(name);
    return StemOf(name) + (picture == ImageFormat::Tga ? ".tga" : ".png");
}

void ExportArchiveFile(const std::string& name, const fs::path& target)
{
    ExtractFile(name).save(target);
}

void ExportArchiveTexture(const std::string& name, const fs::path& target, ImageFormat format)
{
    SaveImage(ExtractPicture(name), target, format);
}

fs::path ExportTexturePreview(const std::string& name, const fs::path& folder)
{
    const Image picture = ExtractPicture(name);
    fs::path target =
        FreeName(folder, ExportName(name, ImageFormat::Png), [&](const fs::path& path) {
            // A file with the same pixels does not count as taken. If "wolf.png" differs but "wolf
            // (2).png" is equal, the latter is returned and nothing is written.
            return IsFile(path) && LoadImage(path, ImageFormat::Png) != picture;
        });
    if (!IsFile(target))
        SaveImage(picture, target, ImageFormat::Png);
    return target;
}

} // namespace lumbrix
