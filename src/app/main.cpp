#include "app/lumbrix_app.h"

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();

    auto* app = new lumbrix::LumbrixApp;
    // Taken as bytes, since wxWidgets drops an argument that the locale cannot decode.
    app->arguments.assign(argv + 1, argv + argc);
    wxApp::SetInstance(app);
    return wxEntry(argc, argv);
}
