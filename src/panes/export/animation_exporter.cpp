/*
 * Shows the options for recording an animation and hands them to the recorder. `Init` has to come
 * before a recording: it stores the target path and resets the fields, except for the frame delay.
 * Start then runs `CreateGif`, which reads the options through `chosenOptions`, checks the frame
 * count, asks about files in the way and records a GIF or a PNG sequence. Meanwhile `onFrame`
 * brings the frame number back to the label. `CreateAvi` uses neither the stored path nor the
 * fields.
 */
#include "panes/export/animation_exporter.h"

#include "export/recording/recorder.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "scene/video.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

constexpr int ProposedMillisecondsPerFrame = 50;
constexpr int FieldDigits = 5;

int NumberIn(const wxTextCtrl& field)
{
    return LeadingInt(FromWx(field.GetValue()));
}

void SetNumber(wxTextCtrl& field, int number)
{
    field.ChangeValue(ToWx(std::to_string(number)));
}

void Refuse(const wxString& text, std::string_view logLine)
{
    ShowMessage(_("Error"), text);
    LogLine(logLine);
}

std::optional<VideoCodec> AskCodec(const std::vector<VideoCodecChoice>& codecs)
{
    std::vector<wxString> labels;
    labels.reserve(codecs.size());
    for (const VideoCodecChoice& codec : codecs)
        labels.push_back(wxGetTranslation(codec.label));
    const std::optional<int> chosen = AskChoice(_("Video Compression"), _("Compressor:"), labels);
    // The labels were added in the order of `codecs`, so the chosen position fits both lists.
    return chosen ? std::optional(codecs[*chosen].codec) : std::nullopt;
}

/// Asks once, before any frame is written, about all the files of the sequence that exist.
bool MayReplaceSequence(const wxString& caption, const fs::path& base, int frameCount)
{
    std::vector<fs::path> files;
    files.reserve(frameCount);
    // Frames count from 0, so a sequence of 3 asks about the files of frames 0, 1 and 2.
    for (int frame = 0; frame < frameCount; ++frame)
        files.push_back(PngSequenceFile(base, frame));
    return MayReplace(caption, files);
}

} // namespace

CAnimationExporter::CAnimationExporter(ViewerHost& viewer, const wxString& title,
                                       const wxSize& minimumSize)
    : host(viewer)
{
    // The base class was default-constructed, so the window itself comes into being only here, and
    // a failure shows in the return value.
    if (!Create(&host.window(), wxID_ANY, title, wxDefaultPosition, minimumSize,
                wxCAPTION | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR, "GifExporterFrame")) {
        Log("GUI Error: Failed to create the Gif Exporter window!");
        throw std::runtime_error(Translatable("Failed to create the Gif Exporter window!"));
    }

    panel = new wxPanel(this);
    // Has to precede `CreateControls`, as it affects only controls that are created later.
    MakeCompact(*panel);
    panel->SetSizer(WithMargin(CreateControls()));
    // The frame is fitted to its content below, so this floor keeps it from becoming smaller than
    // asked for.
    panel->GetSizer()->SetMinSize(minimumSize);
    SetSizerAndFit(Column({Grow(panel)}));

    // The window lives as long as the main frame, whatever the window manager sends.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

wxSizer* CAnimationExporter::CreateControls()
{
    const auto newBox = [this](int id, const wxString& label) {
        // Toggling one of these boxes does nothing by itself; its state is read once Start is
        // pressed.
        return NewCheckBox(panel, id, label, false, [](bool) {});
    };
    // A path too long for the label loses its start rather than its file name, and the label does
    // not resize itself to a new text.
    fileLabel = new wxStaticText(panel, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    frameLabel = NewLabel(panel, {});
    ShowFrameNumber(0);
    frameCount = NewTextField(panel, ids::RecordFrames, {}, FieldDigits);
    transparency = newBox(ids::RecordTransparency, _("Transparency"));
    greyscale = newBox(ids::RecordGreyscale, _("Greyscale"));
    pngSequence = newBox(ids::RecordPNGSequence, _("PNG Sequence"));
    errorDiffusion = newBox(ids::RecordDiffusion, _("Error Diffusion"));
    resize = NewCheckBox(panel, ids::RecordResize, _("Resize"), false,
                         [this](bool checked) { OnResize(checked); });
    resizeWidth = NewTextField(panel, wxID_ANY, "0", FieldDigits);
    resizeHeight = NewTextField(panel, wxID_ANY, "0", FieldDigits);
    // Touches both size fields, so they must exist by now.
    OnResize(false);
    frameDelay = NewTextField(panel, wxID_ANY, "5", FieldDigits);

    return Column({
        fileLabel,
        frameLabel,
        Form(panel, {{_("Total Frames:"), frameCount}}),
        Grid(3, {transparency, greyscale, pngSequence, errorDiffusion, resize}),
        Grow(Form(panel, {{_("Size Dimensions:"), Grid(2, {resizeWidth, resizeHeight})},
                          {_("Gif Frame Delay: (1-100)"), frameDelay}})),
        Grid(2, {NewButton(panel, ids::RecordStart, _("Start"), [this] { CreateGif(); }),
                 NewButton(panel, ids::RecordCancel, _("Cancel"), [this] { Hide(); })}),
    });
}

void CAnimationExporter::Init(const fs::path& base)
{
    fileName = base;
    fileLabel->SetLabelText(ToWx(base));
    ShowFrameNumber(0);
    // Proposes one frame for every 50 units of length: 1000 gives 20, and 49 gives 0. Without a
    // length the field shows 0.
    SetNumber(*frameCount,
              RecordingLength(host.scene()).value_or(0) / ProposedMillisecondsPerFrame);
    for (wxCheckBox* box : {transparency, greyscale, pngSequence, errorDiffusion, resize})
        box->SetValue(false);
    // `SetValue` on a check box sends no event, so the size fields have to be disabled by a call.
    OnResize(false);
    SetNumber(*resizeWidth, 0);
    SetNumber(*resizeHeight, 0);
    // Undoes the `Disable` in `CreateGif`; without it the controls would stay dead after the first
    // recording.
    panel->Enable();
}

void CAnimationExporter::CreateGif()
{
    // Hides the window on every way out, refusals included, so another try starts with `Init`.
    const ScopeExit hide([this] { Hide(); });
    const std::optional<int> length = RecordingLength(host.scene());
    if (!length) {
        return Refuse(
            _("Unable to create animated GIF!"),
            "Error: Unable to created animated GIF.  A required objects pointer was null!");
    }

    // Keeps the user from changing an option or pressing Start again while this runs.
    panel->Disable();
    const RecordingOptions options = chosenOptions();
    if (options.frameCount < 1) {
        return Refuse(_("Impossible to make a gif without frames.\nClosing gif exporter."),
                      "Error: Unable to make a gif without frames.");
    }
    // The limit is the length itself, not the proposed count: with a length of 1000, 1000 frames
    // pass and 1001 are refused.
    if (options.frameCount > *length) {
        return Refuse(_("Impossible to make a gif with more frames than the model "
                        "animation.\nClosing gif exporter."),
                      "Error: Unable to make a gif with more frames than the model animation.");
    }

    if (pngSequence->GetValue()) {
        if (MayReplaceSequence(GetTitle(), fileName, options.frameCount))
            RecordPngSequence(host.scene(), fileName, options);
        return;
    }
    // The file dialog could only ask about the name as it was typed.
    const fs::path gif = GifFile(fileName);
    if (gif == fileName || MayReplace(GetTitle(), gif))
        RecordGif(host.scene(), fileName, options);
}

void CAnimationExporter::CreateAvi(const fs::path& path)
{
    if (!RecordingLength(host.scene())) {
        return Refuse(
            _("Unable to create AVI animation!"),
            "Error: Unable to created AVI animation.  A required object pointer was null!");
    }
    // `AskCodec` is passed on as a function, so the recorder supplies the list of codecs and this
    // window only asks.
    RecordAvi(host.scene(), path, AskCodec);
}

void CAnimationExporter::OnResize(bool checked)
{
    resizeWidth->Enable(checked);
    resizeHeight->Enable(checked);
    // Ticking the box overwrites both fields with the size in the video settings. Unticking it
    // leaves their numbers, which `chosenOptions` then ignores.
    if (checked) {
        SetNumber(*resizeWidth, videoSettings.xRes);
        SetNumber(*resizeHeight, videoSettings.yRes);
    }
}

void CAnimationExporter::ShowFrameNumber(int frame)
{
    frameLabel->SetLabelText(wxString::Format(_("Current Frame: %i"), frame));
    // `Refresh` only marks the window as due for painting, and `Update` paints it at once. The
    // number could otherwise wait for the event loop, to which the Start handler has not yet
    // returned.
    Refresh();
    Update();
}

RecordingOptions CAnimationExporter::chosenOptions()
{
    // `onFrame` holds `this`, so the window must outlive the recording; closing it only hides it.
    RecordingOptions options{
        .frameCount = NumberIn(*frameCount),
        .transparency = transparency->GetValue(),
        .greyscale = greyscale->GetValue(),
        .frameDelay = NumberIn(*frameDelay),
        .errorDiffusion = errorDiffusion->GetValue(),
        .onFrame = [this](int frame) { ShowFrameNumber(frame); },
    };
    if (resize->GetValue())
        options.resize = {NumberIn(*resizeWidth), NumberIn(*resizeHeight)};
    return options;
}

} // namespace lumbrix
