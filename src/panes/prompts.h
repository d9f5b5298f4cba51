#pragma once

// Everything that stops the program to tell or ask the user goes through here, and from here
// through one `Prompter`, which the tests replace. A cancelled question gives nothing.

#include "data/vector.h"
#include "platform/files.h"

#include <wx/string.h>
#include <wx/translation.h>

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

class wxAboutDialogInfo;
class wxDialog;
class wxMenu;
class wxWindow;

namespace lumbrix {

enum class MessageIcon { None, Information, Error };

struct FileRequest {
    wxString caption;
    /// Such as "Bitmap Images (*.bmp)|*.bmp|PNG Images (*.png)|*.png"; matched without case.
    wxString wildcard;
    fs::path folder;
    wxString defaultName;
    int filterIndex = 0;
};

struct ChosenFile {
    fs::path path;
    int filterIndex = 0;
};

void ShowMessage(const wxString& caption, const wxString& text,
                 MessageIcon icon = MessageIcon::None);
bool AskYesNo(const wxString& caption, const wxString& text);
/// The list starts on the entry `initial`.
std::optional<int> AskChoice(const wxString& caption, const wxString& message,
                             const std::vector<wxString>& choices, int initial = 0);
std::optional<wxString> AskText(const wxString& caption, const wxString& message,
                                const wxString& proposal = {});

/// The file exists.
std::optional<ChosenFile> AskFileToOpen(FileRequest request);

/// A name without an extension gets that of the chosen filter. The user has agreed to replace the
/// file if it exists.
std::optional<ChosenFile> AskFileToSave(FileRequest request);

/// True when `file` does not exist or the user agrees to replace it.
bool MayReplace(const wxString& caption, const fs::path& file);

/// True when none of `files` exists or the user agrees to replace those that do. Asks once, and
/// says how many exist and which are the first and the last of them.
bool MayReplace(const wxString& caption, std::span<const fs::path> files);

std::optional<fs::path> AskFolder(const wxString& caption, const fs::path& start = {});

/// Red, green and blue from 0 to 1.
std::optional<Vector3> AskColour(const Vector3& current);

/// Runs any other modal dialog; true when it ended with `wxID_OK`.
bool ShowDialog(wxDialog& dialog);

void ShowPopupMenu(wxWindow& owner, wxMenu& menu);
void ShowAboutBox(const wxAboutDialogInfo& about);
void OpenInBrowser(const wxString& address);

/// What went wrong, in the language of the interface.
wxString Describe(const std::runtime_error& error);

/// Runs something that the user asked for. A `std::runtime_error` from it, such as a `FileError`,
/// ends it, is logged and shown, and makes the result false. Menu commands and the handlers of the
/// controls of controls.h already run inside this. The boxes that it opens stand above the window
/// of `raiser`, the control or window that took the user's command; without one, above those of
/// the command that runs it.
bool RunCommand(const std::function<void()>& command, wxWindow* raiser = nullptr);

/// The window that a box opens above now: that of the running command while it is on the screen,
/// or else the main frame once it is; null before.
wxWindow* PromptParent();

/// The dialogs themselves.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void message(const wxString& caption, const wxString& text, MessageIcon icon) = 0;
    virtual bool yesNo(const wxString& caption, const wxString& text) = 0;
    virtual std::optional<int> choice(const wxString& caption, const wxString& message,
                                      const std::vector<wxString>& choices, int initial) = 0;
    virtual std::optional<wxString> text(const wxString& caption, const wxString& message,
                                         const wxString& proposal) = 0;
    virtual std::optional<ChosenFile> fileToOpen(const FileRequest& request) = 0;
    virtual std::optional<ChosenFile> fileToSave(const FileRequest& request) = 0;
    virtual std::optional<fs::path> folder(const wxString& caption, const fs::path& start) = 0;
    virtual std::optional<Vector3> colour(const Vector3& current) = 0;
    virtual bool dialog(wxDialog& dialog) = 0;
    virtual void popupMenu(wxWindow& owner, wxMenu& menu) = 0;
    virtual void aboutBox(const wxAboutDialogInfo& about) = 0;
    virtual void browser(const wxString& address) = 0;
};

/// Sends every later prompt to `prompter`; null brings back the desktop's dialogs.
void SetPrompter(Prompter* prompter);

} // namespace lumbrix
