/*
 * Shows a PNG file in a top-level window that grows to fit the picture and is then kept within the
 * screen. For a texture, the export runs first and its path goes to the window, so an export that
 * throws opens nothing.
 */
#include "panes/scr_window.h"

#include "panes/controls.h"
#include "scene/archive_export.h"
#include "view/wx_text.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>

namespace lumbrix {
namespace {

constexpr int WindowSide = 512;
constexpr int ScrollStep = 10;

/// Not `IsOk` when the file does not load.
wxBitmap LoadPicture(const fs::path& path)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Silences the log messages of wxWidgets while loading; a failure shows only in the invalid
    // bitmap that is returned.
    const wxLogNull quiet;
    const wxImage image(ToWx(path), wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

} // namespace

ScrWindow::ScrWindow(const fs::path& path)
    : wxFrame(nullptr, wxID_ANY, ToWx(path), wxDefaultPosition, wxSize(WindowSide, WindowSide))
{
    const wxBitmap picture = LoadPicture(path);
    const wxSize size = picture.IsOk() ? picture.GetSize() : wxSize(0, 0);

    auto* panel = new wxScrolledWindow(this);
    new wxStaticBitmap(panel, wxID_ANY, picture, wxPoint(0, 0));
    panel->SetScrollRate(ScrollStep, ScrollStep);
    panel->SetVirtualSize(size);

    CreateStatusBar();
    SetStatusText(wxString::Format("%ix%i", size.x, size.y));

    // The whole picture where the screen holds it; the rest scrolls.
    wxSize clientSize = GetClientSize();
    // IncTo only enlarges, each side by itself: a client area of 500x450 and a picture of 800x300
    // give 800x450. A failed load counts as 0x0 and changes nothing.
    clientSize.IncTo(size);
    SetClientSize(clientSize);
    KeepWithin(*this, ScreenArea(*this));
    CentreOnScreen();
}

// No pointer to the window is kept, because a wxFrame destroys itself when it is closed.
void ViewTexture(const std::string& name, const fs::path& folder)
{
    const fs::path picture = ExportTexturePreview(name, folder);
    (new ScrWindow(picture))->Show();
}

} // namespace lumbrix
