#include "app/splash.h"

#include "panes/prompts.h"

#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/splash.h>

namespace lumbrix {
namespace {

constexpr int LongestMilliseconds = 6000;

wxBitmap LoadPicture()
{
    const wxLogNull noBoxOfItsOwn;
    return {"Splash.png", wxBITMAP_TYPE_PNG};
}

} // namespace

Splash::Splash()
{
    const wxBitmap picture = LoadPicture();
    if (!picture.IsOk()) {
        ShowMessage(_("Failure"),
                    _("Failed to load Splash Screen.\nPress OK to continue loading Lumbrix."));
        return;
    }
    // Not on top of everything, where it would cover the questions of a first start.
    screen = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                                LongestMilliseconds, nullptr, wxID_ANY, wxDefaultPosition,
                                wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    // The main loop does not run yet.
    wxGUIEventLoop().YieldFor(wxEVT_CATEGORY_UI);
}

Splash::~Splash()
{
    if (screen)
        screen->Close(true);
}

} // namespace lumbrix
