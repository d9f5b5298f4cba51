#include "platform/palette.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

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

/// A cell of the colour cube has a side of 1 << CellShift.
constexpr int CellShift = 3;
constexpr int CellBits = 8 - CellShift;
constexpr int CellSide = 1 << CellShift;

std::size_t CellOf(Pixel colour)
{
    return (colour.r >> CellShift) << (2 * CellBits) | (colour.g >> CellShift) << CellBits |
           colour.b >> CellShift;
}

int DistanceOf(Pixel a, Pixel b)
{
    const int red = a.r - b.r;
    const int green = a.g - b.g;
    const int blue = a.b - b.b;
    return red * red + green * green + blue * blue;
}

/// The least and the greatest squared distance from a colour to those of a cell.
struct Reach {
    int least = 0;
    int greatest = 0;
};

Reach ReachOf(Pixel entry, Pixel inCell)
{
    Reach reach;
    const auto add = [&reach](int value, int cellValue) {
        const int low = cellValue & ~(CellSide - 1);
        const int high = low + CellSide - 1;
        const int least = value < low ? low - value : std::max(value - high, 0);
        const int greatest = std::max(value - low, high - value);
        reach.least += least * least;
        reach.greatest += greatest * greatest;
    };
    add(entry.r, inCell.r);
    add(entry.g, inCell.g);
    add(entry.b, inCell.b);
    return reach;
}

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
    : palette(std::move(colours)), cells(1 << 3 * CellBits)
{
}

std::uint8_t PaletteMapper::indexOf(Pixel colour)
{
    Cell& cell = cells[CellOf(colour)];
    if (cell.count == 0)
        cell = findCandidates(colour);

    // The candidates keep the palette's order, so a tie goes to the first entry, as in
    // a search of the whole palette.
    std::uint8_t nearest = 0;
    int least = INT_MAX;
    for (const std::uint8_t entry : std::span(candidates).subspan(cell.first, cell.count)) {
        if (const int distance = DistanceOf(palette[entry], colour); distance < least) {
            least = distance;
            nearest = entry;
        }
    }
    return nearest;
}

PaletteMapper::Cell PaletteMapper::findCandidates(Pixel colour)
{
    // No colour of the cell is farther than `bound` from its nearest entry, so an entry that stays
    // farther than that from the whole cell is never the nearest, nor tied with it.
    std::vector<Reach> reaches(palette.size());
    int bound = INT_MAX;
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        reaches[entry] = ReachOf(palette[entry], colour);
        bound = std::min(bound, reaches[entry].greatest);
    }

    const auto first = static_cast<std::uint32_t>(candidates.size());
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        if (reaches[entry].least <= bound)
            candidates.push_back(static_cast<std::uint8_t>(entry));
    }
    return {first, static_cast<std::uint32_t>(candidates.size()) - first};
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
