// A BLP file: decoded, drawn, and saved from the archives and from the GL.

#include "fuzz/workbench.h"
#include "sample/blp_builder.h"
#include "sample/paint.h"
#include "scene/archive_export.h"
#include "scene/scene.h"
#include "scene/texture.h"

namespace lumbrix::fuzz {
namespace {

using enum sample::BlpKind;

constexpr const char* TextureFile = "Textures\\Picture.blp";

std::vector<Bytes> Seeds()
{
    // The sides differ, so width and height cannot be confused unnoticed. Red and alpha rise from
    // left to right and green from top to bottom or back, which gives each kind of alpha more than
    // one value to store.
    const Image picture = sample::Paint(16, 8, [](Vector2 uv) {
        return Vector4{uv.x, uv.y, 0, uv.x};
    });
    std::vector<Bytes> seeds;
    for (const sample::BlpKind kind :
         {Palette, PaletteAlpha1, PaletteAlpha4, PaletteAlpha8, Dxt1, Dxt1Alpha1, Dxt3, Dxt5, Jpeg})
        seeds.push_back(BuildBlp(picture, kind));
    return seeds;
}

bool Run(ByteView input)
{
    // The texture is found by its name, so the file must be in place before `TextureRef` asks for
    // it.
    Install(TextureFile, input);
    const TextureRef texture(TextureFile);
    if (!texture.loaded())
        return false;

    Scene scene;
    scene.ShowBackground(texture.pixels());
    DrawFrame(scene);
    // A refusal of the first format ends the loop, and the second is then not tried.
    return Succeeds([] {
        for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Tga})
            ExportArchiveTexture(TextureFile,
                                 fs::path(ExportFolder) / ExportName(TextureFile, format), format);
    });
}

} // namespace

const Target TextureTarget{"blp", Format::Records, Seeds, Run};

} // namespace lumbrix::fuzz
