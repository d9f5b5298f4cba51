#include "app/lumbrix_app.h"
#include "platform/descriptor_limit.h"
#include "platform/gl_context.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    // Before GTK starts its threads, and before any archive is open.
    lumbrix::RaiseDescriptorLimit();
    wxDISABLE_DEBUG_SUPPORT();

    auto* app = new lumbrix::LumbrixApp;
    // Taken as bytes, since wxWidgets drops an argument that the locale cannot decode.
    app->arguments.assign(argv + 1, argv + argc);
    wxApp::SetInstance(app);
    const int status = wxEntry(argc, argv);
    // All is saved by now. An exit would run the driver's exit handlers, and wait for the preload.
    if (lumbrix::GlDriverStillStarting())
        _exit(status);
    return status;
}
