// What the frame keeps in Config.ini from one run to the next.

#include "app/model_viewer.h"
#include "app/settings_file.h"
#include "data/settings.h"
#include "platform/log.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

constexpr const char* LayoutKey = "/Session/Layout";
constexpr const char* BackgroundImageKey = "/Session/BackgroundImage";

// Loading and saving both go through this table, so one new row covers a further switch.
const ConfigKey SwitchKeys[] = {
    {"/Session/RandomLooks", &randomLooks},   {"/Session/HideHelmet", &hideHelmet},
    {"/Session/ShowParticle", &showParticle}, {"/Session/ZeroParticle", &zeroParticle},
    {"/Session/Alternate", &useAlternate},
};

// Pairs each key with one channel of the background colour, for the loops that load and save it.
constexpr std::pair<const char*, float Vector3::*> ColourKeys[] = {
    {"/Session/bgR", &Vector3::x},
    {"/Session/bgG", &Vector3::y},
    {"/Session/bgB", &Vector3::z},
};

} // namespace

// Needs the canvas, through which scene() reaches the scene, so the constructor calls it after
// InitObjects.
void ModelViewer::LoadSession()
{
    Log("Loading Session settings from: {}\n", configPath.string());
    const ConfigFile config;
    // A missing key leaves that channel as it was.
    for (const auto& [key, channel] : ColourKeys) {
        if (wxString text; config.Read(key, &text))
            scene().backgroundColour.*channel = LeadingFloat(FromWx(text));
    }
    config.read(SwitchKeys);

    // "DBackground" is not read: a picture that loads is shown, and there is nothing else to show.
    backgroundImage = FromWx(config.Read(BackgroundImageKey));
    if (!backgroundImage.empty() && !scene().LoadBackground(fs::path(backgroundImage)))
        Log("Error: Could not read the background from {}.", backgroundImage.string());
}

void ModelViewer::SaveSession()
{
    ConfigFile config;
    config.write(GraphicsKeys());
    // The {:g} format keeps six significant digits and writes a point in any locale: a third
    // becomes 0.333333.
    for (const auto& [key, channel] : ColourKeys)
        config.Write(key, ToWx(fmt::format("{:g}", scene().backgroundColour.*channel)));
    config.write(SwitchKeys);
    config.Write("/Session/DBackground", scene().drawBackground);
    // An empty path when no picture is drawn makes the next LoadSession skip the loading.
    config.Write(BackgroundImageKey, scene().drawBackground ? ToWx(backgroundImage) : wxString());
    // Without a model the key is not written at all.
    if (const Model* model = scene().model())
        config.Write("/Session/Model", ToWx(model->name));
    config.save();
}

void ModelViewer::LoadLayout()
{
    const wxString layout = ConfigFile().Read(LayoutKey);
    // No saved layout is a normal case, not an error.
    if (layout.empty())
        return;
    if (RestoreLayout(layout))
        Log("Info: GUI Layout loaded from previous session.");
    else
        Log("Error: Could not load the layout.");
}

void ModelViewer::SaveLayout()
{
    // Panes that waited for a frame that never showed are still shown for the user.
    for (wxWindow* pane : panesAfterFrame)
        interfaceManager.GetPane(pane).Show();
    ConfigFile config;
    // Taken after the loop above, so that the waiting panes are recorded as shown.
    config.Write(LayoutKey, interfaceManager.SavePerspective());
    config.save();
    Log("Info: GUI Layout was saved.");
}

} // namespace lumbrix
