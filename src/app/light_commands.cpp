/*
 * Ties the lighting menu to the scene's `Lighting` and saves or loads it as a file. The radio and
 * check commands are bound to fields of that one object, so loading assigns new values into it and
 * does not replace the object.
 */
#include "app/commands.h"
#include "app/model_viewer.h"
#include "panes/ids.h"
#include "panes/light_control.h"
#include "panes/prompts.h"
#include "platform/output_file.h"
#include "scene/lighting_file.h"
#include "scene/scene.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

FileRequest LightingRequest(const wxString& caption)
{
    return {.caption = caption, .wildcard = _("Scene Lighting (*.lit)|*.lit")};
}

void SaveLighting(const Lighting& lighting)
{
    // Without a chosen path nothing is written.
    if (const auto chosen = AskFileToSave(LightingRequest(_("Save Lighting"))))
        WriteFile(chosen->path, FormatLighting(lighting));
}

void LoadLighting(ModelViewer& frame)
{
    const auto chosen = AskFileToOpen(LightingRequest(_("Load Lighting")));
    if (!chosen)
        return;

    Lighting& lighting = frame.scene().lighting;
    const std::optional<Bytes> file = ReadFile(chosen->path);
    // The result is kept apart until it is known to be good, so the assignment below happens only
    // after success. An unreadable file and text that does not parse end in the same error.
    const auto loaded = file ? ParseLighting(AsText(*file), lighting) : std::nullopt;
    if (!loaded)
        throw std::runtime_error(FromWx(
            wxString::Format(_("Could not read the lighting from %s."), ToWx(chosen->path))));
    lighting = *loaded;
    // The pane is told only after the assignment, so that it finds the new values.
    frame.lightControl->Update();
}

} // namespace

void AddLightCommands(ModelViewer& frame, Commands& commands)
{
    Lighting& lighting = frame.scene().lighting;
    commands.OnRadio(ids::AmbientLight, lighting.lightType, LightType::Ambient);
    commands.OnRadio(ids::DynamicLight, lighting.lightType, LightType::Dynamic);
    commands.OnRadio(ids::ModelLightsOnly, lighting.lightType, LightType::ModelOnly);
    commands.OnCheck(ids::RenderLightObjects, lighting.drawLightObjects);
    commands.OnCheck(ids::TrueLighting, lighting.trueLighting);
    commands.On(ids::SaveLighting, [&lighting] { SaveLighting(lighting); });
    commands.On(ids::LoadLighting, [&frame] { LoadLighting(frame); });
}

} // namespace lumbrix
