/*
 * Picks the colour for an item quality from a fixed table and lets the theme make it legible.
 */
#include "panes/character/quality_colour.h"

#include "panes/row_colours.h"

namespace lumbrix {
namespace {

struct QualityColour {
    int quality;
    unsigned char red, green, blue;
};

// Quality 1 has no row, so it passes the loop unmatched and gets the theme's text colour.
constexpr QualityColour QualityColours[] = {
    {0, 157, 157, 157}, {2, 30, 255, 0},    {3, 0, 112, 221},   {4, 163, 53, 238},
    {5, 255, 128, 0},   {6, 229, 204, 128}, {7, 229, 204, 128},
};

} // namespace

wxColour ItemQualityColour(int quality)
{
    const RowColours theme;
    for (const QualityColour& colour : QualityColours) {
        if (colour.quality == quality)
            return theme.legible({colour.red, colour.green, colour.blue});
    }
    return theme.text();
}

} // namespace lumbrix
