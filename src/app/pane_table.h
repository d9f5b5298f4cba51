#pragma once

#include <span>

namespace lumbrix {

class ModelViewer;
class Pane;

enum class Placement {
    Left,
    Bottom,
    Right,
    /// Starts hidden, as a window of its own that the user may dock.
    Floating,
    /// The same, but never docks.
    Undockable,
};

struct PaneRow {
    enum Option : unsigned {
        FixedSize = 1,
        /// Hidden at every start, however the last session left it.
        StartsHidden = 2,
        /// Stays where it is when the layout is reset.
        SurvivesReset = 4,
        /// Created by the first `ModelViewer::OpenPane`, not with the frame.
        OnFirstUse = 8,
    };

    /// The pane's key in the saved layout.
    const char* name;
    const char* caption;
    Pane* (*create)(ModelViewer& frame);
    Placement placement;
    /// The least that it starts with; its content may ask for more.
    int width = 0;
    int height = 0;
    /// The menu entry that shows it, if that is all the entry does.
    int showCommand = 0;
    unsigned options = 0;

    bool has(Option option) const { return (options & option) != 0; }
};

/// Opens with each character, and is hidden without one.
inline constexpr const char* CharacterPaneName = "charControl";

/// Every pane around the canvas, in the order of creation.
std::span<const PaneRow> PaneTable();

} // namespace lumbrix
