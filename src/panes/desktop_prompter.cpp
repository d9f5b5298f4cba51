/*
 * Answers the program's questions with the modal dialogs of wxWidgets. `Dialogs` implements
 * `Prompter`, and `DesktopPrompter` hands out the one instance. Where an answer is optional, a
 * cancelled dialog gives `std::nullopt`, so that callers can tell it from an empty or zero answer.
 * Paths and colours cross the interface as `fs::path` and `Vector3` and are converted here, on the
 * way in and out.
 */
#include "panes/desktop_prompter.h"

#include "panes/controls.h"
#include "panes/prompts.h"
#include "view/wx_text.h"

#include <wx/aboutdlg.h>
#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace lumbrix {
namespace {

constexpr float FullChannel = 255;

long IconStyle(MessageIcon icon)
{
    // `wxICON_NONE` is passed outright, since a message box without an icon flag may choose an
    // icon by itself.
    if (icon == MessageIcon::None)
        return wxICON_NONE;
    return icon == MessageIcon::Error ? wxICON_ERROR : wxICON_INFORMATION;
}

std::optional<ChosenFile> RunFileDialog(const FileRequest& request, long style)
{
    wxFileDialog box(PromptParent(), request.caption, ToWx(request.folder), {}, request.wildcard,
                     style);
    // Given to the constructor, a name would gain the first filter's pattern as its extension.
    if (!request.defaultName.empty())
        box.SetFilename(request.defaultName);
    box.SetFilterIndex(request.filterIndex);
    if (box.ShowModal() != wxID_OK)
        return std::nullopt;
    // The user may have switched the filter, so its index is returned along with the path.
    return ChosenFile{FromWx(box.GetPath()), box.GetFilterIndex()};
}

class Dialogs final : public Prompter {
public:
    void message(const wxString& caption, const wxString& text, MessageIcon icon) override
    {
        wxMessageBox(text, caption, wxOK | wxCENTRE | IconStyle(icon), PromptParent());
    }

    bool yesNo(const wxString& caption, const wxString& text) override
    {
        // Closing the box in any way other than by Yes counts as a no.
        return wxMessageBox(text, caption, wxYES_NO | wxCENTRE, PromptParent()) == wxYES;
    }

    std::optional<int> choice(const wxString& caption, const wxString& message,
                              const std::vector<wxString>& choices, int initial) override
    {
        wxSingleChoiceDialog box(PromptParent(), message, caption, static_cast<int>(choices.size()),
                                 choices.data());
        // An `initial` outside the list, such as -1, or 3 with 3 entries, is passed over, because
        // `SetSelection` takes only positions that exist.
        if (initial >= 0 && initial < std::ssize(choices))
            box.SetSelection(initial);
        if (box.ShowModal() != wxID_OK || box.GetSelection() == wxNOT_FOUND)
            return std::nullopt;
        return box.GetSelection();
    }

    std::optional<wxString> text(const wxString& caption, const wxString& message,
                                 const wxString& proposal) override
    {
        wxTextEntryDialog box(PromptParent(), message, caption, proposal);
        if (box.ShowModal() != wxID_OK)
            return std::nullopt;
        // An emptied field confirmed with OK gives an empty string, not `std::nullopt`.
        return box.GetValue();
    }

    std::optional<ChosenFile> fileToOpen(const FileRequest& request) override
    {
        return RunFileDialog(request, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    }

    std::optional<ChosenFile> fileToSave(const FileRequest& request) override
    {
        return RunFileDialog(request, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    }

    std::optional<fs::path> folder(const wxString& caption, const fs::path& start) override
    {
        wxDirDialog box(PromptParent(), caption, ToWx(start),
                        wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (box.ShowModal() != wxID_OK)
            return std::nullopt;
        return FromWx(box.GetPath());
    }

    std::optional<Vector3> colour(const Vector3& current) override
    {
        wxColourData data;
        data.SetChooseFull(true);
        data.SetColour(ToWxColour(current));
        wxColourDialog box(PromptParent(), &data);
        if (box.ShowModal() != wxID_OK)
            return std::nullopt;
        const wxColour chosen = box.GetColourData().GetColour();
        // Reverses `ToWxColour` except for its rounding down: 0.5 goes in as 127 and, if left
        // unchanged, comes back as 127 / 255, about 0.498.
        return Vector3{chosen.Red() / FullChannel, chosen.Green() / FullChannel,
                       chosen.Blue() / FullChannel};
    }

    bool dialog(wxDialog& dialog) override { return dialog.ShowModal() == wxID_OK; }
    void popupMenu(wxWindow& owner, wxMenu& menu) override { owner.PopupMenu(&menu); }
    void aboutBox(const wxAboutDialogInfo& about) override { wxAboutBox(about, PromptParent()); }
    void browser(const wxString& address) override { wxLaunchDefaultBrowser(address); }
};

} // namespace

Prompter& DesktopPrompter()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static Dialogs dialogs;
    return dialogs;
}

} // namespace lumbrix
