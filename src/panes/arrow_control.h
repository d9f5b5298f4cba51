#pragma once

#include "panes/pane.h"
#include "platform/signal.h"

#include <vector>

class wxComboBox;
class wxSlider;

namespace lumbrix {

class Attachment;

/// Sticks arrows into whichever figure is shown, and moves the last of them.
class ArrowControl : public Pane {
public:
    explicit ArrowControl(ViewerHost& viewer);

private:
    void Attach();
    void ClearAll();
    void ApplySliders();
    void Forget(const Attachment& node);

    /// The scene owns the nodes; each is forgotten when it is dropped.
    std::vector<Attachment*> arrows;
    Attachment* current = nullptr;
    Subscription nodeDrops;

    wxComboBox* pointList = nullptr;
    wxComboBox* modelList = nullptr;
    wxSlider* rotation = nullptr;
    wxSlider* scale = nullptr;
    wxSlider* position = nullptr;
};

} // namespace lumbrix
