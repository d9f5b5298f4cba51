/*
 * Brings up the view and the game data in a fixed order: the canvas's OpenGL state, the archives
 * with a check of their content version, the file pane, and last the database. An error from the
 * archives is shown and makes the start fail. If the database fails, the user is told and the file
 * pane is disabled, but the start still counts as a success.
 */
#include "app/model_viewer.h"
#include "data/database.h"
#include "data/settings.h"
#include "panes/file_control.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "view/model_canvas.h"
#include "view/wx_text.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace lumbrix {
namespace {

constexpr const char* NoVersion = "0";

// Looks only at the first child of the root: `<a><component version="5"/></a>` gives "5". Empty or
// malformed text, another first child or a missing attribute gives `NoVersion`.
wxString ComponentVersion(const std::string& xml)
{
    // Silences the log of wxWidgets until the function returns, so that malformed text leaves no
    // parse errors there.
    const wxLogNull noParseErrors;
    wxMemoryInputStream stream(xml.data(), xml.size());
    wxXmlDocument document;
    if (xml.empty() || !document.Load(stream))
        return NoVersion;
    const wxXmlNode* component = document.GetRoot()->GetChildren();
    if (component == nullptr || component->GetName() != "component")
        return NoVersion;
    return component->GetAttribute("version", NoVersion);
}

} // namespace

/// Returns why the program cannot work with the archives, or null.
const char* ModelViewer::InitMPQArchives(ArchivesAhead& opening)
{
    archives = opening.take();
    const ContentCheck content = CheckContentVersion();
    // A warning does not stop the start; an error does, and both may come from the same check.
    if (content.warning != nullptr)
        ShowMessage(_("Compatible Version Found."), wxGetTranslation(content.warning));
    if (content.error != nullptr)
        return content.error;
    if (const wxString version = ComponentVersion(ReadComponentText()); version != NoVersion)
        Log("Loaded Content Version: {}", FromWx(version));
    // Errors are returned untranslated: `Init` logs them as they are and translates them only for
    // the message box.
    return nullptr;
}

bool ModelViewer::Init(ArchivesAhead& opening)
{
    Log("Setting OpenGL render state...");
    canvas->InitGL();

    Log("Initiating Archives...\n");
    Log("Game Data Path: {}", gamePath.string());
    Log("Use Local Files: {}\n", useLocalFiles);
    const char* error = InitMPQArchives(opening);
    Log("InitMPQArchives result: {}", error != nullptr ? error : "Successfully Initialized.");
    if (error != nullptr) {
        Log("Fatal Error: {}", error);
        ShowMessage(_("Fatal Error"), wxGetTranslation(error), MessageIcon::Error);
        return false;
    }

    fileControl->Init();
    if (!InitDatabase()) {
        ShowMessage(_("DBC Error"),
                    _("Some DBC files could not be loaded.  These files are vital to being able to "
                      "render models correctly.\n"
                      "Please make sure you are loading the 'Locale-xxxx.MPQ' file.\n"
                      "File list has been disabled until you are able to correct this problem."));
        fileControl->Disable();
    }
    return true;
}

} // namespace lumbrix
