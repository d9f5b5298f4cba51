#include "platform/palette.h"

#include <algorithm>
#include <array>
#include <climits>

namespace lumbrix {
namespace {

/// Each level splits the colour cube by one more bit of red, green and blue.
class Octree {
public:
    void add(Pixel colour)
    {
        std::size_t at = 0;
        for (int depth = 0; depth < Depth; ++depth) {
            nodes[at].count(colour);
            const int bit = 7 - depth;
            const int octant =
                (colour.r >> bit & 1) << 2 | (colour.g >> bit & 1) << 1 | (colour.b >> bit & 1);
            if (nodes[at].children[octant] == 0) {
                nodes[at].children[octant] = nodes.size();
                ++nodes[at].childCount;
                nodes.push_back({.depth = depth + 1});
                leaves += depth + 1 == Depth;
            }
            at = nodes[at].children[octant];
        }
        nodes[at].count(colour);
    }

    /// Merges the leaves of the finest and rarest nodes until at most `limit` are left.
    void prune(std::size_t limit)
    {
        std::vector<Node*> order;
        for (Node& node : nodes) {
            if (node.childCount > 0)
                order.push_back(&node);
        }
        std::sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
            return a->depth != b->depth ? a->depth > b->depth : a->pixels < b->pixels;
        });
        for (auto node = order.begin(); leaves > limit; ++node) {
            leaves -= (*node)->childCount - 1;
            (*node)->childCount = 0;
        }
    }

    void collectLeaves(std::vector<Pixel>& colours, std::size_t at = 0) const
    {
        const Node& node = nodes[at];
        if (node.childCount == 0) {
            colours.push_back(node.average());
            return;
        }
        for (const std::size_t child : node.children) {
            if (child != 0)
                collectLeaves(colours, child);
        }
    }

private:
    static constexpr int Depth = 8;

    struct Node {
        int depth = 0;
        std::size_t childCount = 0;
        /// 0 for none: the root is nobody's child.
        std::array<std::size_t, 8> children{};
        /// Of all the pixels below this node.
        std::uint64_t pixels = 0, red = 0, green = 0, blue = 0;

        void count(Pixel colour)
        {
            ++pixels;
            red += colour.r;
            green += colour.g;
            blue += colour.b;
        }

        Pixel average() const
        {
            const auto mean = [this](std::uint64_t sum) {
                return static_cast<std::uint8_t>(pixels == 0 ? 0 : (sum + pixels / 2) / pixels);
            };
            return {mean(red), mean(green), mean(blue)};
        }
    };

    std::vector<Node> nodes{1};
    std::size_t leaves = 0;
};

constexpr int MatchBits = 18;

std::uint32_t RgbOf(Pixel colour)
{
    return colour.r << 16 | colour.g << 8 | colour.b;
}

/// What is owed to a pixel's red, green and blue, in sixteenths.
using Error = std::array<int, 3>;

Pixel WithError(Pixel colour, const Error& error)
{
    const auto add = [](int value, int sixteenths) {
        return static_cast<std::uint8_t>(std::clamp(value + sixteenths / 16, 0, 255));
    };
    return {add(colour.r, error[0]), add(colour.g, error[1]), add(colour.b, error[2])};
}

} // namespace

std::vector<Pixel> OctreePalette(const Image& image)
{
    Octree tree;
    for (const Pixel colour : image.pixels)
        tree.add(colour);
    tree.prune(PaletteSize);

    std::vector<Pixel> colours;
    tree.collectLeaves(colours);
    return colours;
}

PaletteMapper::PaletteMapper(std::vector<Pixel> colours)
    : palette(std::move(colours)), matches(1 << MatchBits)
{
}

std::uint8_t PaletteMapper::indexOf(Pixel colour)
{
    constexpr std::uint32_t FibonacciHash = 2654435761u;
    const std::uint32_t rgb = RgbOf(colour);
    Match& match = matches[rgb * FibonacciHash >> (32 - MatchBits)];
    if (match.rgb != rgb)
        match = {rgb, search(colour)};
    return match.index;
}

std::uint8_t PaletteMapper::search(Pixel colour) const
{
    std::size_t nearest = 0;
    int least = INT_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int r = palette[i].r - colour.r;
        const int g = palette[i].g - colour.g;
        const int b = palette[i].b - colour.b;
        if (const int distance = r * r + g * g + b * b; distance < least) {
            least = distance;
            nearest = i;
        }
    }
    return static_cast<std::uint8_t>(nearest);
}

Bytes PaletteMapper::reduce(const Image& image)
{
    Bytes indices(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), indices.begin(),
                   [this](Pixel colour) { return indexOf(colour); });
    return indices;
}

Bytes PaletteMapper::diffuse(const Image& image, std::optional<Pixel> flat)
{
    Bytes indices;
    indices.reserve(image.pixels.size());

    // Pixel x has entry x + 1, so that the first and the last have neighbours too.
    std::vector<Error> row(image.width + 2), below(image.width + 2);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Pixel source = image.at(x, y);
            if (flat && RgbOf(source) == RgbOf(*flat)) {
                indices.push_back(indexOf(source));
                continue;
            }
            const Pixel wanted = WithError(source, row[x + 1]);
            const Pixel got = palette[indices.emplace_back(indexOf(wanted))];
            const Error error = {wanted.r - got.r, wanted.g - got.g, wanted.b - got.b};
            for (std::size_t channel = 0; channel < error.size(); ++channel) {
                row[x + 2][channel] += error[channel] * 7;
                below[x][channel] += error[channel] * 3;
                below[x + 1][channel] += error[channel] * 5;
                below[x + 2][channel] += error[channel];
            }
        }
        row.swap(below);
        std::fill(below.begin(), below.end(), Error{});
    }
    return indices;
}

} // namespace lumbrix
