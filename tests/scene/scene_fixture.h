#pragma once

#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "scene/frame_capture.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "support/games.h"
#include "support/gl_fixture.h"

namespace lumbrix::test {

/// A square that faces the default view, showing the texture Red.blp, Green.blp, Blue.blp or
/// White.blp.
inline sample::M2 SquareModel(const std::string& colour, float side = 1,
                              std::uint16_t flags = ModelRenderFlags::Unlit)
{
    sample::M2 model{.textures = {{colour + ".blp"}}};
    model.add(sample::Quad(side, side), {.flags = flags});
    return model;
}

/// A scene on black, over a game of a few models.
class SceneTest : public GlTest {
protected:
    static constexpr int Size = 100;
    static constexpr int Middle = Size / 2;

    SceneTest() { scene.backgroundColour = {}; }

    void install(const std::map<std::string, sample::M2>& models)
    {
        game.emplace([&](sample::Game& content) {
            for (const auto& [name, colour] :
                 {std::pair{"Red", Red}, {"Green", Green}, {"Blue", Blue}, {"White", White}})
                content.addFile(name + std::string(".blp"), sample::BuildPlainBlp(colour));
            for (const auto& [name, model] : models)
                content.addFiles(BuildM2(name, model));
        });
    }

    Model& load(const std::string& name)
    {
        if (!scene.LoadModel(name))
            throw std::runtime_error(name + " does not load");
        return *scene.model();
    }

    /// Installs and loads the only model of a test.
    Model& show(const sample::M2& model)
    {
        install({{"Shown.m2", model}});
        return load("Shown.m2");
    }

    Image picture(int width = Size, int height = Size)
    {
        return FrameCapture(scene, width, height).capture();
    }

    Pixel centre() { return picture().at(Middle, Middle); }

    std::optional<TinyGame> game;
    Scene scene;
};

} // namespace lumbrix::test
