/*
 * Renders the window icon from an SVG drawing held in the program itself, so that no image file
 * has to be found at run time.
 */
#include "app/icon.h"

#include <wx/bmpbndl.h>

namespace lumbrix {
namespace {

// A faceted lantern stone on a night-blue tile.
constexpr const char* mainicon = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <rect x="2" y="2" width="60" height="60" rx="13" fill="#1b2a41"/>
  <path d="M32 8 53 20 32 21z" fill="#ffd873"/>
  <path d="M32 8 11 20 32 21z" fill="#ffe9a8"/>
  <path d="M11 20 32 21 20 40z" fill="#ffcf5c"/>
  <path d="M53 20 32 21 44 40z" fill="#f5a623"/>
  <path d="M32 21 44 40 20 40z" fill="#fff4cf"/>
  <path d="M11 20 20 40 11 44z" fill="#f0a030"/>
  <path d="M53 20 44 40 53 44z" fill="#cf6f1c"/>
  <path d="M20 40 44 40 32 56z" fill="#f7b23b"/>
  <path d="M11 44 20 40 32 56z" fill="#d97d20"/>
  <path d="M53 44 44 40 32 56z" fill="#a85217"/>
</svg>)";

} // namespace

wxIcon MainIcon(int size)
{
    // The drawing is 64 units square and is scaled to the size asked for: at 32 pixels, two units
    // make one pixel. `LumbrixApp::OpenFrame` checks the result with `IsOk`.
    return wxBitmapBundle::FromSVG(mainicon, {size, size}).GetIcon({size, size});
}

} // namespace lumbrix
