#pragma once

#include "app/log_file.h"
#include "app/model_viewer.h"

#include <wx/app.h>

#include <optional>

namespace lumbrix {

class LumbrixApp final : public wxApp {
public:
    /// Prepares GTK for the program before it starts.
    bool Initialize(int& argc, wxChar** argv) override;
    /// False, after the user was told why, when the program cannot work.
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnUnhandledException() override;

    /// Holds Config.ini, Skins.txt and log.txt.
    fs::path settingsFolder = ExecutableFolder() / "userSettings";
    /// The command line after the program's name.
    std::vector<std::string> arguments;

private:
    bool LoadUserFiles();
    bool OpenFrame();
    void ObeyCommandLine();

    wxWeakRef<ModelViewer> frame;
    std::optional<LogFile> logFile;
};

} // namespace lumbrix
