#pragma once

// A character's body texture, which is put together from the skin and the pieces of what is worn.

#include "character/char_region.h"
#include "scene/texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumbrix {

inline constexpr int CharTextureSize = 512;

/// In pixels, from the top left corner.
struct RegionRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

RegionRectangle RectangleOf(CharRegion region);

struct CharTextureComponent {
    std::string name;
    CharRegion region = CharRegion::Base;
    /// Lower numbers are drawn first.
    int layer = 0;

    bool operator==(const CharTextureComponent&) const = default;
};

class CharTexture {
public:
    /// Goes over the layers of the same number. An empty name adds nothing.
    void addLayer(std::string_view name, CharRegion region, int layer);

    /// From the bottom up.
    const std::vector<CharTextureComponent>& layers() const { return components; }

private:
    std::vector<CharTextureComponent> components;
};

/// The file of an item's texture piece: the one for the gender or for both, whichever exists. Empty
/// for a name of two characters or fewer.
std::string ItemTextureName(CharRegion region, std::string_view name, int gender);

/// Needs no GL. A layer whose file does not load is left out, and what no layer covers stays
/// transparent black.
Image BlendLayers(const CharTexture& texture);

/// A single layer is that file's texture, in its own size.
TextureRef ComposeCharTexture(const CharTexture& texture);

} // namespace lumbrix
