#pragma once

#include "panes/pane.h"

#include <vector>

namespace lumbrix {

/// The window of the export options, with a page for all formats and one each for three of them.
class ModelExportOptions_Control : public Pane {
public:
    explicit ModelExportOptions_Control(ViewerHost& viewer);

    void Open() override;

private:
    std::vector<wxWindow*> pages;
};

} // namespace lumbrix
