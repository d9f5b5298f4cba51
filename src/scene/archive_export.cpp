#include "scene/archive_export.h"

#include "platform/archive_name.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/text.h"
#include "scene/texture.h"

namespace lumbrix {
namespace {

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

fs::path MakeExportFolder(std::string_view archiveFolder)
{
    return MakeDirectories(fs::current_path() / "Export", archiveFolder);
}

MPQFile ExtractFile(const std::string& name)
{
    MPQFile file(name);
    if (file.isEof()) {
        Log("Error: Could not extract {}\n", name);
        throw FileError(FileNameOf(name), Translatable("it cannot be read from the archives"));
    }
    return file;
}

fs::path ExportArchiveFile(const std::string& name, const fs::path& folder)
{
    fs::path target = DiskPath(folder, FileNameOf(name));
    ExtractFile(name).save(target);
    return target;
}

fs::path ExportArchiveTexture(const std::string& name, const fs::path& folder, ImageFormat format)
{
    const char* extension = format == ImageFormat::Tga ? ".tga" : ".png";
    fs::path target = DiskPath(folder, StemOf(name) + extension);
    SaveImage(ExtractPicture(name), target, format);
    return target;
}

fs::path ExportTexturePreview(const std::string& name, const fs::path& folder)
{
    const Image picture = ExtractPicture(name);
    fs::path target = DiskPath(folder, StemOf(name) + ".png");
    for (int number = 2; IsFile(target); ++number) {
        if (LoadImage(target, ImageFormat::Png) == picture)
            return target;
        target = DiskPath(folder, fmt::format("{} ({}).png", StemOf(name), number));
    }
    SaveImage(picture, target, ImageFormat::Png);
    return target;
}

} // namespace lumbrix
