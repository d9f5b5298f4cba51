#pragma once

#include <wx/sizer.h>

#include <vector>

namespace lumbrix {

/// Places its items side by side, centred on their line, and starts a new line where the width
/// runs out. A growing item shares the spare width of its line. Its least width is that of its
/// widest item, and its least height that of its lines at the width that it was last told.
class FlowSizer : public wxSizer {
public:
    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;
    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;

private:
    struct Line {
        std::vector<wxSizerItem*> items;
        int width = 0;
        int height = 0;
        int proportions = 0;
    };

    /// The shown items, in lines no wider than `width` unless an item alone is wider.
    std::vector<Line> Lines(int width) const;

    /// Zero until a width is told: then everything goes on one line.
    int knownWidth = 0;
};

} // namespace lumbrix
