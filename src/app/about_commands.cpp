/*
 * Checks for a newer version, lets the user choose the interface language and shows the about box,
 * each as an action that `AddAboutCommands` registers under a menu id. The update check fetches a
 * short text from `webHost`, compares its first line with `Version` and may open the browser. The
 * language choice goes into `interfaceID`. Nothing here keeps state of its own, and the outcomes
 * are told in message boxes.
 */
#include "app/commands.h"
#include "app/http.h"
#include "app/icon.h"
#include "app/version.h"
#include "data/locales.h"
#include "data/settings.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "view/wx_text.h"

#include <wx/aboutdlg.h>

namespace lumbrix {
namespace {

constexpr const char* VersionFilePath = "/svn/trunk/latest.txt";
// In bytes; the answer needs to hold no more than a version and an address.
constexpr std::size_t VersionFileLimit = 1024;

/// The last language, Russian, comes only with the game's data.
constexpr int OfferedLanguages = LanguageCount - 1;

constexpr int AboutIconSize = 128;

void ShowUpdateError()
{
    ShowMessage(_("Update Error"),
                _("Error retrieving update information.\nPlease try again later."));
}

bool IsWebAddress(std::string_view address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

/// The version file's first line is the newest version, and the rest its download address.
void OnCheckForUpdate()
{
    const std::optional<std::string> answer =
        HttpGet("http://" + webHost + VersionFilePath, VersionFileLimit);
    if (!answer)
        return ShowUpdateError();

    const std::string_view text = *answer;
    const std::string_view newest = text.substr(0, text.find('\n'));
    const std::string_view address = Trim(text.substr(newest.size()));
    if (newest.starts_with(Version))
        return ShowMessage(_("Update Check"), _("You have the most up-to-date version."));

    const wxString question = wxString::Format(
        _("The most current version is: %s\nWould you like to go to the download page?"),
        ToWx(newest));
    if (!AskYesNo(_("Update Check"), question))
        return;
    // An empty address fails this test too, so an answer without a second line ends in the error
    // box, after the question.
    if (IsWebAddress(address))
        OpenInBrowser(ToWx(address));
    else
        ShowUpdateError();
}

void OnLanguage()
{
    std::vector<wxString> names(OfferedLanguages);
    for (int language = 0; language < OfferedLanguages; ++language)
        names[language] = wxGetTranslation(LanguageNames[language]);
    const auto chosen =
        AskChoice(_("Language"), _("Please select a language:"), names, interfaceID);
    if (!chosen)
        return;
    // The index in the list is stored as the language's number, so `names` must keep the order of
    // `LanguageNames`.
    interfaceID = *chosen;
    ShowMessage(_("Language Changed"),
                _("You will need to reload Lumbrix for changes to take effect."),
                MessageIcon::Information);
}

void OnAbout()
{
    wxAboutDialogInfo about;
    about.SetName(ProgramName);
    about.SetVersion(wxString::Format("\n%s (%s)\n", Version, ReleaseName) +
                     wxString::Format(_("%s Edition"), PlatformName()));
    about.SetDescription(_("Lumbrix is a 3D model viewer for Korvessa.\n"
                           "It uses the data files included with the game to display\n"
                           "the 3D models from the game: creatures, characters, spell\n"
                           "effects, objects and so forth.") +
                         "\n\n" +
                         _("Built on wxWidgets, StormLib, GLEW and FFmpeg,\n"
                           "with thanks to everyone who works on them."));
    about.AddDeveloper(_("The Lumbrix contributors"));
    if (!webHost.empty())
        about.SetWebSite(ToWx("http://" + webHost));
    about.SetCopyright(_("Korvessa is a trademark of its maker,\n"
                         "who owns the game's models and textures\n"
                         "and has no part in Lumbrix."));
    about.SetLicence(_("Lumbrix comes without any warranty."));
    about.SetIcon(MainIcon(AboutIconSize));
    ShowAboutBox(about);
}

} // namespace

void AddAboutCommands(ModelViewer& /*frame*/, Commands& commands)
{
    commands.On(ids::CheckForUpdate, OnCheckForUpdate);
    commands.On(ids::Language, OnLanguage);
    commands.On(ids::Help, OnAbout);
    commands.On(ids::About, OnAbout);
}

} // namespace lumbrix
