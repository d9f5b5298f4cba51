/*
 * Sends every question and message of the program through one Prompter, either the desktop's or a
 * replacement set with SetPrompter. The functions add what a dialog does not do itself: patterns
 * that ignore case, a missing file extension, and the question before files are replaced.
 * RunCommand is the frame around a user's command: it remembers the window that raised it, which
 * PromptParent offers as the parent for boxes, and turns a runtime error into a message.
 */
#include "panes/prompts.h"

#include "panes/desktop_prompter.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "view/wx_text.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace lumbrix {
namespace {

// Not owned. Whoever sets it must keep it alive until another one or null is set.
Prompter* replacement = nullptr;

/// The top-level window of the innermost running command that has one. A window that stays on top,
/// such as the recorder, would hide a box that opened above the main frame.
wxWeakRef<wxWindow> commandWindow;

Prompter& CurrentPrompter()
{
    return replacement != nullptr ? *replacement : DesktopPrompter();
}

/// A wildcard's descriptions, at even positions, and their patterns.
wxArrayString WildcardFields(const wxString& wildcard)
{
    // The null character as escape switches escaping off, so a backslash stays an ordinary
    // character.
    return wxSplit(wildcard, '|', '\0');
}

/// GTK matches patterns with case, so "*.png" becomes "*.[pP][nN][gG]".
wxString CaseBlind(const wxString& wildcard)
{
    wxArrayString fields = WildcardFields(wildcard);
    // Starts at 1 and steps by 2 to change the patterns and leave the descriptions as they are.
    for (std::size_t i = 1; i < fields.size(); i += 2) {
        std::string pattern;
        for (const char c : FromWx(fields[i])) {
            // A character whose two cases are equal, such as a digit, '*', '.' or ';', is copied
            // unchanged.
            const bool isLetter = ToLower(c) != ToUpper(c);
            pattern += isLetter ? std::string{'[', ToLower(c), ToUpper(c), ']'} : std::string{c};
        }
        fields[i] = ToWx(pattern);
    }
    return wxJoin(fields, '|', '\0');
}

/// ".png" for the filter "*.png"; empty for one that accepts any extension.
std::string FilterExtension(const wxString& wildcard, int filterIndex)
{
    const wxArrayString fields = WildcardFields(wildcard);
    // Filter 0 has its pattern in field 1 and filter 1 in field 3. An index of -1 wraps to the
    // largest value and is caught by the bounds check below.
    const std::size_t field = static_cast<std::size_t>(filterIndex) * 2 + 1;
    if (field >= fields.size())
        return {};
    // Takes the first of several patterns, so "*.jpg;*.jpeg" gives ".jpg", while "*.*" ends in a
    // star and gives an empty text.
    return FromWx(fields[field].BeforeFirst(';').AfterLast('*'));
}

} // namespace

void ShowMessage(const wxString& caption, const wxString& text, MessageIcon icon)
{
    CurrentPrompter().message(caption, text, icon);
}

bool AskYesNo(const wxString& caption, const wxString& text)
{
    return CurrentPrompter().yesNo(caption, text);
}

std::optional<int> AskChoice(const wxString& caption, const wxString& message,
                             const std::vector<wxString>& choices, int initial)
{
    return CurrentPrompter().choice(caption, message, choices, initial);
}

std::optional<wxString> AskText(const wxString& caption, const wxString& message,
                                const wxString& proposal)
{
    return CurrentPrompter().text(caption, message, proposal);
}

std::optional<ChosenFile> AskFileToOpen(FileRequest request)
{
    request.wildcard = CaseBlind(request.wildcard);
    return CurrentPrompter().fileToOpen(request);
}

std::optional<ChosenFile> AskFileToSave(FileRequest request)
{
    // The original is kept for FilterExtension, which would otherwise return ".[pP][nN][gG]" as
    // the extension.
    const wxString wildcard = request.wildcard;
    request.wildcard = CaseBlind(wildcard);
    std::optional<ChosenFile> chosen = CurrentPrompter().fileToSave(request);
    if (!chosen || chosen->path.has_extension())
        return chosen;

    // The dialog could only ask about the name as it was typed.
    const std::string extension = FilterExtension(wildcard, chosen->filterIndex);
    chosen->path += extension;
    // Adding an extension makes this a different file, so its existence is checked anew. A refusal
    // looks to the caller like a cancelled dialog. With an empty extension the name is still the
    // one the dialog handled.
    if (!extension.empty() && !MayReplace(request.caption, chosen->path))
        return std::nullopt;
    return chosen;
}

bool MayReplace(const wxString& caption, const fs::path& file)
{
    return MayReplace(caption, std::span(&file, 1));
}

bool MayReplace(const wxString& caption, std::span<const fs::path> files)
{
    // Points into the caller's span, which outlives this call, and so avoids copying paths.
    std::vector<const fs::path*> existing;
    for (const fs::path& file : files) {
        if (IsFile(file))
            existing.push_back(&file);
    }
    // Nothing would be replaced, so there is no question; an empty span also ends here.
    if (existing.empty())
        return true;
    if (existing.size() == 1) {
        return AskYesNo(caption,
                        wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                         ToWx(existing.front()->filename())));
    }
    // Names the first and last existing file in the order given, which keeps the question short
    // however many there are.
    return AskYesNo(caption, wxString::Format(_("%zu of the %zu files already exist, from %s to "
                                                "%s.\nDo you want to replace them?"),
                                              existing.size(), files.size(),
                                              ToWx(existing.front()->filename()),
                                              ToWx(existing.back()->filename())));
}

std::optional<fs::path> AskFolder(const wxString& caption, const fs::path& start)
{
    return CurrentPrompter().folder(caption, start);
}

std::optional<Vector3> AskColour(const Vector3& current)
{
    return CurrentPrompter().colour(current);
}

bool ShowDialog(wxDialog& dialog)
{
    return CurrentPrompter().dialog(dialog);
}

void ShowPopupMenu(wxWindow& owner, wxMenu& menu)
{
    CurrentPrompter().popupMenu(owner, menu);
}

void ShowAboutBox(const wxAboutDialogInfo& about)
{
    CurrentPrompter().aboutBox(about);
}

void OpenInBrowser(const wxString& address)
{
    CurrentPrompter().browser(address);
}

wxString Describe(const std::runtime_error& error)
{
    // A FileError carries its path and reason separately, so the reason can be translated by
    // itself and put into a translated sentence. Other errors have their whole text looked up,
    // which comes back unchanged if there is no translation.
    if (const auto* unwritten = dynamic_cast<const FileError*>(&error)) {
        return wxString::Format(_("Could not write \"%s\": %s"), ToWx(unwritten->path),
                                wxGetTranslation(ToWx(unwritten->reason)));
    }
    return wxGetTranslation(ToWx(error.what()));
}

bool RunCommand(const std::function<void()>& command, wxWindow* raiser)
{
    // A nested command without a raiser keeps the window of the outer one. The override lasts
    // until the function returns, so the error message below still opens over the right window.
    const auto outer = Override(commandWindow, raiser != nullptr ? wxGetTopLevelParent(raiser)
                                                                 : commandWindow.get());
    try {
        command();
        // The result tells whether the command ran to its end. Exceptions other than runtime
        // errors pass through to the caller.
        return true;
    } catch (const std::runtime_error& error) {
        Log("Error: {}", error.what());
        ShowMessage(_("Error"), Describe(error), MessageIcon::Error);
        return false;
    }
}

wxWindow* PromptParent()
{
    // The weak reference becomes null if the command destroys its window, and a hidden window is
    // passed over too. The main frame is next, and null means a box without a parent.
    if (commandWindow && commandWindow->IsShown())
        return commandWindow.get();
    wxWindow* frame = wxTheApp->GetTopWindow();
    return frame != nullptr && frame->IsShown() ? frame : nullptr;
}

void SetPrompter(Prompter* prompter)
{
    // Null brings the desktop prompter back.
    replacement = prompter;
}

} // namespace lumbrix
