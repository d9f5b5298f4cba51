/*
 * Fills GL textures from a local picture or else from the game's file, and reads pixels back. The
 * manager's `add` shares a texture that it already knows; otherwise it generates a GL name, loads
 * into it and registers the result. Failures to read a picture are logged rather than passed on,
 * and leave an empty texture whose width and height are 0. LoadTextureImage goes through the same
 * two sources but stops at the decoded pixels, so it needs no GL.
 */
#include "scene/texture.h"

#include "data/mpq.h"
#include "data/settings.h"
#include "platform/archive_name.h"
#include "platform/byte_reader.h"
#include "platform/image_file.h"
#include "platform/log.h"
#include "scene/blp.h"
#include "scene/gl.h"
#include "scene/load_observer.h"
#include "scene/video.h"

#include <bit>

namespace lumbrix {
namespace {

/// The PNG or else the TGA file in the Import folder that takes the texture's place.
std::optional<Image> LoadImportTexture(const std::string& name)
{
    if (!useLocalFiles)
        return std::nullopt;
    // The first file found decides. If it cannot be read, the other extension is not tried and the
    // callers turn to the game's file.
    for (const char* extension : {".png", ".tga"})
        if (const auto path = FindOnDisk({}, "Import\\" + StemOf(name) + extension))
            return LoadImage(*path, ImageFormatOf(*path).value());
    return std::nullopt;
}

void LogUnusualKind(const BlpFile& blp)
{
    if (blp.isJpeg())
        Log("Error: video:TextureManager::LoadBLP#840 type=0");
    else if (blp.header().type == BlpType::Texels && blp.levels().empty())
        Log("Error: video:TextureManager::LoadBLP#1007 type=1, attr[0]={}",
            static_cast<int>(blp.header().compression));
}

/// Hands the game's file to `use` if it holds a picture. False when the file is missing.
template <class Use>
bool ReadGameTexture(const std::string& name, Use use)
{
    const MPQFile file(name);
    // Comes before the check for a missing file, so the observer hears of those too.
    CurrentLoadObserver().OnFileOpened(name);
    if (file.isEof()) {
        Log("Error: Could not load the texture '{}'", name);
        return false;
    }
    Log("Loading texture: {}", name);
    // Catches format errors of the parser and of `use` alike, which is why the uploads may throw
    // one. The result stays true, since the file does exist.
    try {
        const BlpFile blp(file.bytes());
        LogUnusualKind(blp);
        if (!blp.levels().empty())
            use(blp);
    } catch (const FormatError& error) {
        Log("Error: Could not load the texture '{}'\n\t{}", name, error.what());
    }
    return true;
}

constexpr const char* TooLargeForGl = "it is larger than the graphics driver allows";

bool FitsGl(int width, int height)
{
    return std::max(width, height) <= GlInteger(GL_MAX_TEXTURE_SIZE);
}

/// Makes the picture the only level of the bound texture, if the GL can hold it.
bool UploadPicture(const Image& image, Texture& texture)
{
    if (image.empty() || !FitsGl(image.width, image.height))
        return false;
    UploadImage(image);
    SetLinearFilters();
    texture.width = image.width;
    texture.height = image.height;
    return true;
}

void UploadLevels(const BlpFile& blp, Texture& texture)
{
    const std::vector<BlpLevel>& levels = blp.levels();
    if (!FitsGl(levels.front().width, levels.front().height))
        throw FormatError(TooLargeForGl);

    // A file may list more levels than the GL's largest texture has.
    const auto largest = static_cast<std::size_t>(GlInteger(GL_MAX_TEXTURE_SIZE));
    // A largest size of 4096 has a bit width of 13, which matches the 13 levels from 4096 down to
    // 1.
    const auto count =
        static_cast<int>(std::min<std::size_t>(levels.size(), std::bit_width(largest)));
    Image image;
    for (int i = 0; i < count; ++i) {
        const BlpLevel& level = levels[i];
        // Compressed data goes to the driver as it is only if the driver supports it; otherwise
        // each level is decoded first.
        if (blp.isDxt() && videoSettings.supportCompression) {
            glCompressedTexImage2DARB(GL_TEXTURE_2D, i, static_cast<GLenum>(blp.dxtFormat()),
                                      level.width, level.height, 0,
                                      static_cast<GLsizei>(level.data.size()), level.data.data());
        } else {
            blp.decode(level, image);
            UploadImage(image, i);
        }
    }
    SetLinearFilters();
    // Set last, so that an error thrown earlier leaves both at 0, which counts as not loaded.
    texture.width = levels.front().width;
    texture.height = levels.front().height;
    texture.compressed = blp.isDxt();
}

// Needs at least one level, which ReadGameTexture makes sure of before it calls `use`.
Image FirstLevel(const BlpFile& blp)
{
    Image image;
    blp.decode(blp.levels().front(), image);
    return image;
}

std::unique_ptr<Texture> GenerateTexture(std::string name)
{
    auto texture = std::make_unique<Texture>(std::move(name));
    glGenTextures(1, &texture->id);
    return texture;
}

} // namespace

Image Texture::getPixels() const
{
    Image image(width, height);
    if (!image.empty()) {
        glBindTexture(GL_TEXTURE_2D, id);
        // The GL writes width * height * 4 bytes, so both must be the size of level 0. The texture
        // stays bound afterwards.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    return image;
}

TextureId TextureManager::add(const std::string& name)
{
    if (has(name))
        return retain(getId(name));
    std::unique_ptr<Texture> texture = GenerateTexture(name);
    // Kept apart from the texture's own id, which LoadBLP sets to 0 for a missing file, while the
    // manager still registers the texture under the GL name.
    const TextureId id = texture->id;
    if (id == 0) // No context is current.
        return 0;
    LoadBLP(id, *texture);
    return insert(name, id, std::move(texture));
}

TextureId TextureManager::addImage(std::string name, const Image& image)
{
    std::unique_ptr<Texture> texture = GenerateTexture(std::move(name));
    const TextureId id = texture->id;
    if (id == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, id);
    // A picture that is empty or too large is not an error here: the texture is registered all the
    // same, with a size of 0.
    UploadPicture(image, *texture);
    return insertUnlisted(id, std::move(texture));
}

void TextureManager::LoadBLP(TextureId id, Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, id);
    // A local picture that does not fit the GL is passed over as well, and the game's file is
    // used.
    if (const auto imported = LoadImportTexture(texture.name);
        imported && UploadPicture(*imported, texture)) {
        texture.compressed = true;
        return;
    }

    const bool found = ReadGameTexture(texture.name, [&](const BlpFile& blp) {
        // The observer has run in between, and may have bound another.
        glBindTexture(GL_TEXTURE_2D, id);
        // Of a JPEG file only the first level is uploaded, of the other kinds the whole chain.
        if (!blp.isJpeg())
            UploadLevels(blp, texture);
        else if (!UploadPicture(FirstLevel(blp), texture))
            throw FormatError(TooLargeForGl);
    });
    // Only a missing file clears the id; one that is there but broken keeps it, with a size of 0.
    if (!found)
        texture.id = texture.width = texture.height = 0;
}

void TextureManager::deleteItem(TextureId id)
{
    if (glIsTexture(id))
        glDeleteTextures(1, &id);
}

void TextureRef::bind() const
{
    glBindTexture(GL_TEXTURE_2D, glName);
}

const Texture& TextureRef::texture() const
{
    // Static, because callers receive a reference. It stands in for ids that the manager does not
    // know, 0 among them.
    static const Texture none("");
    const Texture* managed = texturemanager.find<Texture>(glName);
    return managed ? *managed : none;
}

Image LoadTextureImage(const std::string& name)
{
    // Unlike in LoadBLP, the GL's size limit does not apply to either source.
    if (auto imported = LoadImportTexture(name))
        return std::move(*imported);
    Image image;
    // Assigned only once decoding has succeeded, so a missing, broken or empty file leaves the
    // image empty.
    ReadGameTexture(name, [&](const BlpFile& blp) { image = FirstLevel(blp); });
    return image;
}

} // namespace lumbrix
