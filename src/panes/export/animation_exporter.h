#pragma once

#include "panes/viewer_host.h"
#include "platform/files.h"

#include <wx/frame.h>

class wxCheckBox;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace lumbrix {

struct RecordingOptions;

/// The window with the options of a GIF or a PNG sequence. It also starts the AVI recording, which
/// has none.
class CAnimationExporter : public wxFrame {
public:
    CAnimationExporter(ViewerHost& viewer, const wxString& title, const wxSize& minimumSize);

    /// Prepares a recording into `base`, a path without its extension.
    void Init(const fs::path& base);
    void CreateGif();
    void CreateAvi(const fs::path& path);

private:
    wxSizer* CreateControls();
    void OnResize(bool checked);
    void ShowFrameNumber(int frame);
    RecordingOptions chosenOptions();

    ViewerHost& host;
    fs::path fileName;

    wxPanel* panel = nullptr;
    wxStaticText* fileLabel = nullptr;
    wxStaticText* frameLabel = nullptr;
    wxTextCtrl* frameCount = nullptr;
    wxCheckBox* transparency = nullptr;
    wxCheckBox* greyscale = nullptr;
    wxCheckBox* pngSequence = nullptr;
    wxCheckBox* errorDiffusion = nullptr;
    wxCheckBox* resize = nullptr;
    wxTextCtrl* resizeWidth = nullptr;
    wxTextCtrl* resizeHeight = nullptr;
    wxTextCtrl* frameDelay = nullptr;
};

} // namespace lumbrix
