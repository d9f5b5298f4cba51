#include "platform/scope_exit.h"
#include "scene/background.h"
#include "scene/frame_state.h"
#include "scene/guides.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/video.h"

namespace lumbrix {
namespace {

/// White light from all sides on a white material: flat, though passes switch lighting on again.
constexpr Lighting MaskLighting{
    .lights = {}, .lightType = LightType::Ambient, .trueLighting = true};

} // namespace

void Scene::Draw(int width, int height)
{
    // A model's own camera takes its proportions from these.
    const auto frameWidth = Override(videoSettings.xRes, width);
    const auto frameHeight = Override(videoSettings.yRes, height);

    if (wmo() || adt())
        RenderWorld(width, height);
    else
        RenderModel(width, height);
}

void Scene::RenderWorld(int width, int height)
{
    BeginFrame(width, height, backgroundColour);
    ApplyWorldLighting();
    camera.Setup();
    root.draw();
}

/// Without a model, this is just the background and the sky.
void Scene::RenderModel(int width, int height)
{
    Model* shown = model();
    const bool masking = videoSettings.useMasking;
    BeginFrame(width, height, masking ? Vector3{} : backgroundColour);
    const Lighting& lights = masking ? MaskLighting : lighting;
    ApplyLighting(lights, shown && !shown->lights.empty());
    if (drawBackground && background && !masking)
        background->draw();
    if (drawSky && !masking)
        RenderSkyBox();
    if (!shown)
        return;

    camera.Setup();
    PlaceLights(lights, false);
    if (useCamera && shown->hasCamera)
        shown->cam.setup();
    else
        TranslateAndTurn({shown->pos.x, shown->pos.y, -shown->pos.z}, shown->rot);
    PlaceLights(lights, true);

    if (drawGrid && !masking)
        RenderGrid();
    RenderObjects();
}

void Scene::RenderSkyBox()
{
    constexpr float Distance = 5;
    constexpr float Radius = 64;

    const Model* box = skyModel();
    if (!box || box->rad <= 0)
        return;

    const PushedAttributes state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT);
    const PushedMatrix matrix;
    glTranslatef(0, 0, -Distance);
    const float scale = Radius / box->rad;
    glScalef(scale, scale, scale);
    sky.draw();
    // The sky is behind everything, however far away the model stands.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Scene::RenderObjects()
{
    const bool masking = videoSettings.useMasking;
    SetEnabled(GL_DEPTH_TEST, !masking);
    root.draw();
    if (masking)
        return;

    const PushedAttributes state(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    root.drawParticles();
}

} // namespace lumbrix
