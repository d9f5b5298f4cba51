#include "app/model_viewer.h"

#include "app/menus.h"
#include "app/version.h"
#include "panes/anim_control.h"
#include "panes/character/charcontrol.h"
#include "panes/character/enchants_dialog.h"
#include "panes/model_control.h"
#include "platform/log.h"
#include "scene/video.h"
#include "view/model_canvas.h"

#include <wx/menu.h>

namespace lumbrix {
namespace {

constexpr int StartWidth = 1024;
constexpr int StartHeight = 768;

} // namespace

ModelViewer::ModelViewer()
{
    const wxString title = wxString::Format("%s %s %s", ProgramName, Version, PlatformName());
    if (!Create(nullptr, wxID_ANY, title, wxDefaultPosition, {StartWidth, StartHeight},
                wxDEFAULT_FRAME_STYLE, "ModelViewerFrame")) {
        constexpr const char* Failure =
            "Critical Error: Unable to create the main window for the application.";
        LogLine(Failure);
        throw std::runtime_error(Failure);
    }
    theModelViewer = this;
    Centre();

    InitObjects();
    LoadSession();
    for (const auto addGroup : CommandGroups)
        addGroup(*this, commands);
    Bind(wxEVT_MENU, &ModelViewer::OnCommand, this);
    SetAcceleratorTable(KeysWithoutEntry());
    InitMenu();
    LayOutPanes();
}

ModelViewer::~ModelViewer()
{
    Log("Shuting down the program...\n");
    videoSettings.render = false;
    try {
        SaveLayout();
        SaveSession();
    } catch (const std::runtime_error& error) {
        // Only logged: the settings are written to the same file at exit, and tell the user then.
        Log("Error: {}", error.what());
    }
    interfaceManager.UnInit();

    // The program ends with its main frame, so the windows of their own, such as the image views,
    // go with it; the others are its children.
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != this && window->GetParent() == nullptr)
            window->Destroy();
    }

    // The panes and dialogs may use the frame and the scene until their end, so the canvas goes
    // last, and all go before the frame's members.
    GetChildren().DeleteObject(canvas);
    GetChildren().Append(canvas);
    DestroyChildren();
    theModelViewer = nullptr;
}

Scene& ModelViewer::scene()
{
    return canvas->scene;
}

void ModelViewer::InitObjects()
{
    Log("Initiating Objects...");
    canvas = new ModelCanvas(this);
    InitDocking();
    enchants = new EnchantsDialog(*this, charControl->character);
    modelControl->animControl = animControl;
    canvas->onAnimSpeed = [this](float speed) { animControl->SetAnimSpeed(speed); };
}

void ModelViewer::InitMenu()
{
    Log("Initiating File Menu..");
    const std::unique_ptr<wxMenuBar> earlier(GetMenuBar());
    SetMenuBar(NewMenuBar());
    UpdateInterface();
}

void ModelViewer::OnCommand(wxCommandEvent& event)
{
    commands.Run(event.GetId(), *this);
    UpdateInterface();
}

} // namespace lumbrix
