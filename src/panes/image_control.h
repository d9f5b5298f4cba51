#pragma once

#include "panes/pane.h"
#include "platform/files.h"

#include <optional>

class wxCheckBox;
class wxTextCtrl;

namespace lumbrix {

/// Proposes the next numbered name in the format that was chosen last, and remembers the new
/// choice.
std::optional<fs::path> AskScreenshotFile(const fs::path& folder);

/// Saves a picture of the view at a size that the user types.
class ImageControl : public Pane {
public:
    explicit ImageControl(ViewerHost& viewer);

    /// Shows the pane with the view's size, and asks for the file.
    void Open() override;

private:
    /// A width or a height, and the field that it is typed into.
    struct Side {
        wxTextCtrl* field = nullptr;
        int pixels = 1;

        void show(int value);
    };

    void OnSizeText(Side& typed);
    void OnSave();
    /// The length that the other side has in the view's proportions.
    double counterpart(const Side& side) const;

    wxTextCtrl* fileField;
    wxCheckBox* lockAspect;
    Side width;
    Side height;
    float aspect = 1;
    int maxSize = 1;
};

} // namespace lumbrix
