/*
 * Builds a character's body texture by painting image pieces into fixed rectangles.
 * CharTexture::addLayer keeps the pieces sorted as they come in, BlendLayers paints them in that
 * order, and ComposeCharTexture wraps the result as a texture or bypasses the blending for a lone
 * layer. ItemTextureName finds the file of a worn piece by probing the archives. The tables of
 * rectangles and folders are both indexed by CharRegion, so they must follow the order of its
 * enumerators.
 */
#include "character/char_texture.h"

#include "data/mpq.h"
#include "data/tables/character_tables.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace lumbrix {
namespace {

constexpr int Opaque = 255;

// After the entry for the whole, the pieces form two columns 256 wide. The left heights 128, 128,
// 64, 64 and 128 and the right ones 128, 64, 128, 128 and 64 each add up to 512, so the pieces
// cover the texture without overlapping.
constexpr auto Rectangles = std::to_array<RegionRectangle>({
    {0, 0, CharTextureSize, CharTextureSize},
    {0, 0, 256, 128},
    {0, 128, 256, 128},
    {0, 256, 256, 64},
    {0, 320, 256, 64},
    {0, 384, 256, 128},
    {256, 0, 256, 128},
    {256, 128, 256, 64},
    {256, 192, 256, 128},
    {256, 320, 256, 128},
    {256, 448, 256, 64},
});

// The whole body and the two face regions have no folder. The size follows Rectangles, so a region
// added there but not here gets an empty folder without any error.
constexpr std::array<std::string_view, Rectangles.size()> TextureRegionFolders{
    "",
    "Item\\TextureComponents\\ArmUpperTexture\\",
    "Item\\TextureComponents\\ArmLowerTexture\\",
    "Item\\TextureComponents\\HandTexture\\",
    "",
    "",
    "Item\\TextureComponents\\TorsoUpperTexture\\",
    "Item\\TextureComponents\\TorsoLowerTexture\\",
    "Item\\TextureComponents\\LegUpperTexture\\",
    "Item\\TextureComponents\\LegLowerTexture\\",
    "Item\\TextureComponents\\FootTexture\\",
};

Pixel Over(Pixel source, Pixel below)
{
    // Nearly all pixels of a piece are one or the other.
    if (source.a == Opaque)
        return source;
    // Even a fully transparent source makes the pixel opaque, so an untouched pixel of the body
    // turns from transparent to opaque black.
    if (source.a == 0)
        return {below.r, below.g, below.b, Opaque};

    // An upper value of 200 with alpha 64 over 100 gives (200 * 64 + 100 * 191) / 255, which is
    // 125 after rounding down.
    const auto mix = [alpha = unsigned{source.a}](unsigned upper, unsigned lower) {
        return static_cast<std::uint8_t>((upper * alpha + lower * (Opaque - alpha)) / Opaque);
    };
    return {mix(source.r, below.r), mix(source.g, below.g), mix(source.b, below.b), Opaque};
}

// The piece must be at least as large as the rectangle, as its pixels are taken one to one;
// BlendLayers sees to that by resampling.
void BlendInto(Image& body, const Image& piece, RegionRectangle place)
{
    for (int y = 0; y < place.height; ++y) {
        const Pixel* source = &piece.at(0, y);
        Pixel* target = &body.at(place.x, place.y + y);
        for (int x = 0; x < place.width; ++x)
            target[x] = Over(source[x], target[x]);
    }
}

} // namespace

RegionRectangle RectangleOf(CharRegion region)
{
    return Rectangles[static_cast<std::size_t>(region)];
}

void CharTexture::addLayer(std::string_view name, CharRegion region, int layer)
{
    if (!name.empty()) {
        // The upper bound lies behind all equal numbers: with layers 1, 2 and 5, another 2 goes
        // between 2 and 5.
        components.insert(
            std::ranges::upper_bound(components, layer, {}, &CharTextureComponent::layer),
            {std::string(name), region, layer});
    }
}

std::string ItemTextureName(CharRegion region, std::string_view name, int gender)
{
    // The check of the last letter but one, further down, relies on this minimum length.
    if (name.size() <= 2)
        return {};
    const std::string_view folder = TextureRegionFolders[static_cast<std::size_t>(region)];

    // Names end in their region's initials, and the pieces for the legs mostly serve both genders.
    std::array suffixes{gender == Female ? 'F' : 'M', 'U'};
    // A name ending in "LU" tries the suffix U first, whereas one ending in "TU" starts with the
    // gender's.
    if (ToLower(name[name.size() - 2]) == 'l')
        std::ranges::reverse(suffixes);

    for (const char suffix : suffixes) {
        std::string file = fmt::format("{}{}_{}.blp", folder, name, suffix);
        if (MPQFile::getFileSize(file) > 0)
            return file;
    }
    // With neither suffix found, the plain name is returned without looking whether that file
    // exists.
    return fmt::format("{}{}.blp", folder, name);
}

Image BlendLayers(const CharTexture& texture)
{
    Image body(CharTextureSize, CharTextureSize, {0, 0, 0, 0});
    for (const CharTextureComponent& layer : texture.layers()) {
        const RegionRectangle place = RectangleOf(layer.region);
        Image piece = LoadTextureImage(layer.name);
        if (piece.empty())
            continue;
        // A hand piece of 128 by 32, for instance, is enlarged to the 256 by 64 of its rectangle.
        if (piece.width != place.width || piece.height != place.height)
            piece = Resampled(piece, place.width, place.height);
        BlendInto(body, piece, place);
    }
    return body;
}

TextureRef ComposeCharTexture(const CharTexture& texture)
{
    // The region of a lone layer plays no part here. With no layers at all, the blending runs and
    // gives a wholly transparent image.
    if (texture.layers().size() == 1)
        return TextureRef(texture.layers().front().name);
    return {"Body", BlendLayers(texture)};
}

} // namespace lumbrix
