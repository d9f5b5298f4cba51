/*
 * Breaks the shown items into lines that fit a width and places them line by line. Lines does the
 * breaking for both steps: CalcMin uses the width last told through InformFirstDirection,
 * RepositionChildren the width really given. CalcMin also refreshes the items' least sizes, on
 * which Lines relies.
 */
#include "panes/flow_sizer.h"

#include <algorithm>
#include <climits>

namespace lumbrix {

std::vector<FlowSizer::Line> FlowSizer::Lines(int width) const
{
    std::vector<Line> lines(1);
    for (wxSizerItem* item : GetChildren()) {
        if (!item->IsShown())
            continue;
        const wxSize size = item->GetMinSizeWithBorder();
        // At a width of 100, items of 40, 40 and 30 break after the second, since 80 + 30 exceeds
        // 100. An item wider than the limit still goes on an empty line, so no line is left
        // without items before it.
        if (!lines.back().items.empty() && lines.back().width + size.x > width)
            lines.emplace_back();
        Line& line = lines.back();
        line.items.push_back(item);
        line.width += size.x;
        line.height = std::max(line.height, size.y);
        line.proportions += item->GetProportion();
    }
    return lines;
}

wxSize FlowSizer::CalcMin()
{
    for (wxSizerItem* item : GetChildren()) {
        if (item->IsShown())
            item->CalcMin();
    }
    wxSize least;
    for (const Line& line : Lines(knownWidth > 0 ? knownWidth : INT_MAX)) {
        least.y += line.height;
        for (const wxSizerItem* item : line.items)
            least.x = std::max(least.x, item->GetMinSizeWithBorder().x);
    }
    return least;
}

void FlowSizer::RepositionChildren(const wxSize&)
{
    const wxSize size = GetSize();
    wxPoint place = GetPosition();
    for (const Line& line : Lines(size.x)) {
        int spare = std::max(0, size.x - line.width);
        int proportions = line.proportions;
        place.x = GetPosition().x;
        for (wxSizerItem* item : line.items) {
            wxSize itemSize = item->GetMinSizeWithBorder();
            if (const int share = item->GetProportion(); share > 0) {
                // Dividing what is left by the shares that are left loses no pixel to rounding: 10
                // spare pixels over three shares of 1 give 3, 3 and 4.
                const int gained = spare * share / proportions;
                itemSize.x += gained;
                spare -= gained;
                proportions -= share;
            }
            item->SetDimension({place.x, place.y + (line.height - itemSize.y) / 2}, itemSize);
            place.x += itemSize.x;
        }
        place.y += line.height;
    }
}

bool FlowSizer::InformFirstDirection(int direction, int size, int)
{
    // Only a positive width matters here; true reports that it was used.
    if (direction != wxHORIZONTAL || size <= 0)
        return false;
    knownWidth = size;
    return true;
}

} // namespace lumbrix
