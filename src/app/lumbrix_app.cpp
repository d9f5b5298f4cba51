#include "app/lumbrix_app.h"

#include "app/command_line.h"
#include "app/icon.h"
#include "app/settings_file.h"
#include "app/splash.h"
#include "app/translation.h"
#include "app/version.h"
#include "data/settings.h"
#include "data/user_skins.h"
#include "panes/prompts.h"
#include "panes/startup_questions.h"
#include "platform/archive_name.h"
#include "platform/gl_context.h"
#include "platform/output_file.h"
#include "scene/model/model.h"
#include "view/model_canvas.h"

#include <wx/imagpng.h>

#include <cstdlib>

namespace lumbrix {
namespace {

constexpr int WindowIconSize = 64;

std::vector<std::string> FilesToReadAhead(const std::vector<StartAction>& actions)
{
    std::vector<std::string> files;
    for (const StartAction& action : actions) {
        if (action.kind != StartAction::Kind::LoadCharacter)
            files.push_back(ModelFileName(action.fileName));
    }
    return files;
}

} // namespace

bool LumbrixApp::Initialize(int& argc, wxChar** argv)
{
    // GLX and the state of held keys exist only under X11, so a Wayland desktop must provide that.
    setenv("GDK_BACKEND", "x11", 1);
    // Read by GTK for every scrolled window of the process, the lists and trees inside the panes
    // and dialogs included: scroll bars that show only under the pointer hide what lies beyond.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    return wxApp::Initialize(argc, argv);
}

bool LumbrixApp::OnInit()
{
    PreloadGlDriver();
    SetAppName(ProgramName);
    SetVendorName(ProgramName);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const Splash splash;
    wxHandleFatalExceptions();

    logFile.emplace(MakeDirectories(settingsFolder, "") / "log.txt");
    Log("Starting:\n{} {} ({}) {}\n\n", ProgramName, Version, ReleaseName, PlatformName());
    if (!LoadUserFiles() || !OpenFrame()) {
        logFile.reset();
        return false;
    }

    ObeyCommandLine();
    frame->LoadLayout();
    Log("Lumbrix successfully loaded!\n----\n");
    frame->Show();
    return true;
}

int LumbrixApp::OnExit()
{
    RunCommand(SaveSettings);
    logFile.reset();
    return wxApp::OnExit();
}

void LumbrixApp::OnFatalException()
{
    if (frame)
        frame->Destroy();
    frame.Release();
}

void LumbrixApp::OnUnhandledException()
{
    constexpr const char* Text = Translatable("An unhandled exception error has occured.");
    Log("Fatal Error: {}", Text);
    ShowMessage(_("Fatal Error"), wxGetTranslation(Text), MessageIcon::Error);
    std::abort();
}

bool LumbrixApp::LoadUserFiles()
{
    configPath = settingsFolder / "Config.ini";
    if (LoadSettings(PromptedQuestions()))
        return false;

    LoadUserSkins(settingsFolder / "Skins.txt");
    if (!userSkins.loaded)
        Log("Warning: Failed to load user skins");
    LoadTranslation(interfaceID);
    return true;
}

bool LumbrixApp::OpenFrame()
{
    // The archives and the models of the command line are read while the frame is being built.
    ArchivesAhead opening(FilesToReadAhead(ParseCommandLine(arguments)));
    auto viewer = std::make_unique<ModelViewer>();
    if (!viewer->Init(opening)) {
        // The frame saves its layout as it goes, which must not replace the user's by the default.
        viewer->LoadLayout();
        return false;
    }
    frame = viewer.release();
    SetTopWindow(frame);

    const wxIcon icon = MainIcon(WindowIconSize);
    if (!icon.IsOk())
        ShowMessage(_("Failure"), _("Failed to load Icon"));
    frame->SetIcon(icon);
    return true;
}

void LumbrixApp::ObeyCommandLine()
{
    using enum StartAction::Kind;
    for (const StartAction& action : ParseCommandLine(arguments)) {
        RunCommand([&] {
            if (action.kind == LoadCharacter)
                frame->LoadChar(action.fileName);
            else if (frame->LoadModel(action.fileName) && action.kind == PhotographModel)
                frame->canvas->Screenshot(DiskPath({}, "ss_" + StemOf(action.fileName) + ".png"));
        });
    }
}

} // namespace lumbrix
