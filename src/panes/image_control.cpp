/*
 * Takes a file name and a picture size from the user and has the view write a screenshot. Open
 * fills in the view's size, fixes the proportions and asks for the file; typing in a size field
 * runs OnSizeText, which holds both sides within the limit and, when locked, adjusts the other
 * side. OnSave then uses the stored pixel counts, not the text of the fields.
 */
#include "panes/image_control.h"

#include "data/settings.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/text.h"
#include "scene/gl.h"
#include "scene/video.h"
#include "view/model_canvas.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace lumbrix {
namespace {

constexpr int SizeColumns = 6;

} // namespace

std::optional<fs::path> AskScreenshotFile(const fs::path& folder)
{
    const std::optional<ChosenFile> chosen =
        AskFileToSave({.caption = _("Save screenshot"),
                       .wildcard = _("Bitmap Images (*.bmp)|*.bmp|TGA Images (*.tga)|*.tga|"
                                     "JPEG Images (*.jpg)|*.jpg|PNG Images (*.png)|*.png"),
                       .folder = folder,
                       .defaultName = wxString("screenshot_") << screenshotCounter,
                       .filterIndex = screenshotFormat});
    if (!chosen)
        return std::nullopt;
    // The format is remembered only after a file was chosen; a cancelled dialog leaves it
    // unchanged.
    screenshotFormat = chosen->filterIndex;
    return chosen->path;
}

ImageControl::ImageControl(ViewerHost& viewer)
    : Pane(viewer, {ids::ImagePane,
                    "ImageControlFrame",
                    {},
                    "Serious Error: Failed to create a window for our ImageControl!"})
{
    fileField = NewTextField(this, ids::ImageFile, {}, SizeColumns);
    // The name can be set only through the file dialog, not by typing.
    fileField->SetEditable(false);
    for (const auto& [side, id] :
         {std::pair{&width, ids::ImageWidth}, {&height, ids::ImageHeight}}) {
        side->field = NewTextField(this, id, {}, SizeColumns);
        side->field->Bind(wxEVT_TEXT,
                          [this, typed = side](wxCommandEvent&) { OnSizeText(*typed); });
    }
    lockAspect = NewCheckBox(this, ids::ImageLockAspect, _("Lock Aspect"), false, {});
    // The largest texture size that OpenGL reports is the upper limit for either side.
    maxSize = GlInteger(GL_MAX_TEXTURE_SIZE);
    wxStaticText* maxSizeLabel = NewLabel(this, wxString::Format(_("Max Size: %i"), maxSize));

    SetContent(Column({
        Form(this, {{_("Filename:"), fileField},
                    {_("Canvas Width:"), width.field},
                    {_("Canvas Height:"), height.field}}),
        Row({Grow(lockAspect), maxSizeLabel}),
        Row({Grow(NewButton(this, ids::ImageSave, _("Save"), [this] { OnSave(); })),
             Grow(NewButton(this, ids::ImageCancel, _("Cancel"),
                            [this] { host.ShowPane(*this, false); }))}),
    }));
}

void ImageControl::Open()
{
    width.show(videoSettings.xRes);
    height.show(videoSettings.yRes);
    // show has raised both sides to at least 1, so this cannot divide by zero. The proportions
    // stay those of the moment of opening, even if the sides are edited apart before the lock is
    // ticked.
    aspect = static_cast<float>(width.pixels) / height.pixels;
    host.ShowPane(*this, true);

    // Cancelling leaves the field as it was, with any path chosen earlier.
    if (const std::optional<fs::path> path = AskScreenshotFile({})) {
        fileField->ChangeValue(ToWx(*path));
        fileField->SetInsertionPointEnd();
    }
}

void ImageControl::Side::show(int value)
{
    pixels = std::max(value, 1);
    // ChangeValue sends no text event; SetValue would call OnSizeText again from within itself.
    field->ChangeValue(wxString() << pixels);
}

double ImageControl::counterpart(const Side& side) const
{
    const double pixels = side.pixels;
    return &side == &width ? pixels / aspect : pixels * aspect;
}

void ImageControl::OnSizeText(Side& typed)
{
    // A field that is empty for the moment is not rewritten under the user's hands.
    typed.pixels = std::max(LeadingInt(FromWx(typed.field->GetValue())), 1);
    if (typed.pixels > maxSize)
        typed.show(maxSize);
    if (!lockAspect->GetValue())
        return;

    Side& other = &typed == &width ? height : width;
    // If the matching side would exceed the limit, it is set to the limit and the typed side
    // shrinks to suit. With an aspect of 2 and a limit of 4096, a typed height of 3000 asks for a
    // width of 6000, so the result is 4096 by 2048.
    if (const double wanted = counterpart(typed); wanted <= maxSize) {
        other.show(static_cast<int>(wanted));
    } else {
        other.show(maxSize);
        typed.show(static_cast<int>(counterpart(other)));
    }
}

void ImageControl::OnSave()
{
    if (fileField->IsEmpty()) {
        ShowMessage(_("Save screenshot"), _("No file was chosen, so nothing was saved."),
                    MessageIcon::Information);
        return;
    }
    host.view().Screenshot(FromWx(fileField->GetValue()), width.pixels, height.pixels);
    // Counting up here gives the next proposed file name a new number; a cancelled pane uses up
    // none.
    ++screenshotCounter;
    host.ShowPane(*this, false);
}

} // namespace lumbrix
