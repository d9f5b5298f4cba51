/*
 * Loads small models, draws them into a picture and compares single pixels or the size of a
 * coloured patch. `LitPicture` fixes the light so that colours can be worked out by hand, and
 * `Isolate` shows one geoset, so that many passes can be tried on one model. Several tests also
 * query GL after drawing, because state that a pass leaves on would change whatever is drawn next.
 * A unit is 32 pixels, with the origin at (32, 32).
 */
#include "model_fixture.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::HasSubstr;

class ModelDraw : public ModelTest {
protected:
    /// A light of half strength from the front, and no other.
    static Image LitPicture(Model& model)
    {
        return Picture([&] {
            // GL's default ambient light would brighten the result, so it is set to zero along
            // with emission and specular. A white surface that faces the light then shows 128.
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Vector4().data());
            glMaterialfv(GL_FRONT, GL_EMISSION, Vector4().data());
            glLightfv(GL_LIGHT0, GL_SPECULAR, Vector4().data());
            glLightfv(GL_LIGHT0, GL_DIFFUSE, Vector4{0.5f, 0.5f, 0.5f, 1}.data());
            // The fourth component of 0 makes this a direction, so the light is equally strong
            // across the model.
            glLightfv(GL_LIGHT0, GL_POSITION, Vector4{1, 0, 0, 0}.data());
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            model.draw();
        });
    }

    /// Draws only one geoset.
    static void Isolate(Model& model, int geoset)
    {
        model.showGeosets.assign(model.geosets.size(), false);
        model.showGeosets[geoset] = true;
    }
};

TEST_F(ModelDraw, EveryPathGivesTheSamePicture)
{
    M2 m2 = Textured();
    m2.add(Ellipsoid({0, 0.5f, 0}, {0.4f, 0.4f, 0.4f}), {WhiteTexture});
    m2.add(Quad(0.8f, 0.8f).moved({0, -0.5f, 0}), {QuadrantsTexture});
    const Image rest = LitPicture(*load(m2, false));
    EXPECT_THAT(rest.at(10, 26), IsColour({128, 0, 0}));
    EXPECT_THAT(rest.at(22, 38), IsColour({128, 128, 0}));
    // The ellipsoid must darken towards its edge, which shows that its normals take part in the
    // lighting.
    EXPECT_GT(rest.at(48, 32).r, rest.at(58, 32).r + 30);
    EXPECT_THAT(LitPicture(*load(m2)), LooksLike(rest));

    m2.bones[0].rotation.keys(0, {{0, Turn(AxisZ, 45)}});
    const Image turned = LitPicture(*load(m2));
    // After the turn by 45 degrees the light falls in at an angle: 128 * cos 45 is about 90.
    EXPECT_THAT(turned.at(16, 26), IsColour({90, 0, 0}));
    // One capability is missing at a time and is put back afterwards, so each fallback is compared
    // on its own.
    for (bool* capability : {&videoSettings.supportVBO, &videoSettings.supportDrawRangeElements}) {
        *capability = false;
        EXPECT_THAT(LitPicture(*load(m2)), LooksLike(turned));
        *capability = true;
    }
}

TEST_F(ModelDraw, BlendModes)
{
    // `Veil` over a grey of 100.
    const Pixel expected[] = {{200, 100, 0},   {100, 100, 100}, {150, 100, 50}, {255, 139, 100},
                              {200, 150, 100}, {157, 78, 0},    {157, 78, 0},   {157, 78, 0}};
    M2 m2 = Textured();
    for (std::size_t mode = 0; mode < std::size(expected); ++mode)
        m2.add(Quad(), {VeilTexture, static_cast<BlendMode>(mode)});
    const auto model = load(m2);

    for (int mode = 0; mode < std::ssize(expected); ++mode) {
        Isolate(*model, mode);
        const Image picture = Picture([&] {
            glClearColor(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            model->draw();
        });
        EXPECT_THAT(picture.at(32, 32), IsColour(expected[mode])) << mode;
        EXPECT_FALSE(glIsEnabled(GL_BLEND) || (mode > 0 && glIsEnabled(GL_ALPHA_TEST))) << mode;
    }
    EXPECT_THAT(log.text, HasSubstr("[Error] Unknown blendmode: 7"));
}

TEST_F(ModelDraw, ColourAndTransparencyTracks)
{
    M2 m2 = Textured();
    m2.colors = {{Vector3{0, 0, 1}}, {.color = {}}, {Vector3{0, 1, 0}, 0.0f}, {Vector3{1, 0, 0}}};
    m2.colors[3].opacity.keys(0, {{0, 1}, {1000, 0}});
    m2.transparency = {0.5f, 0.0f};
    // Colour is added to the light: white at 128 plus blue gives 128, 128, 255. Colour 3 has an
    // opacity of 0.5 at 500 ms, so 255, 128, 128 over black becomes 128, 64, 64, and a
    // transparency of 0.5 halves that again. An empty colour track or a factor of 0 leaves the
    // pass out.
    const std::pair<M2Pass, Pixel> cases[] = {
        {{.color = 0}, {128, 128, 255}},
        {{.flags = ModelRenderFlags::Unlit, .color = 0}, Blue},
        {{.color = 1}, Black},
        {{.color = 2}, Black},
        {{.color = 3}, {128, 64, 64}},
        {{.color = 3, .transparency = 0}, {64, 32, 32}},
        {{.transparency = 1}, Black},
        {{.blend = BlendMode::Alpha, .transparency = 0}, {64, 64, 64}},
        {{.blend = BlendMode::Alpha}, {128, 128, 128}},
    };
    for (const auto& each : cases)
        m2.add(Quad(), each.first);
    const auto model = load(m2);
    model->update(500);

    for (int i = 0; i < std::ssize(cases); ++i) {
        Isolate(*model, i);
        EXPECT_THAT(LitPicture(*model).at(32, 32), IsColour(cases[i].second)) << i;
        EXPECT_EQ(model->isDrawn(model->passes[i]), cases[i].second != Black) << i;
        // A colour that stayed in the material would make the next pass glow, so the emission must
        // be zero again.
        Vector4 emission;
        glGetMaterialfv(GL_FRONT, GL_EMISSION, &emission.x);
        EXPECT_EQ(emission.xyz(), Vector3()) << i;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << i;
    }
}

TEST_F(ModelDraw, AColourIndexHidesItsPassOnlyOnAModelWithoutColours)
{
    M2 bare = Textured();
    bare.add(Quad(), {.color = 0});
    const auto hidden = load(bare);
    EXPECT_FALSE(hidden->isDrawn(hidden->passes[0]));
    EXPECT_THAT(LitPicture(*hidden).at(32, 32), IsColour(Black));

    M2 coloured = Textured();
    coloured.colors = {{Vector3{0, 0, 1}}};
    // Index 5 is past the only colour. Loading turns it into -1, and the pass is drawn without a
    // colour instead of being hidden.
    coloured.add(Quad(), {.color = 5});
    const auto shown = load(coloured);
    EXPECT_EQ(shown->passes[0].color, -1);
    EXPECT_TRUE(shown->isDrawn(shown->passes[0]));
}

TEST_F(ModelDraw, FadedModelBlendsItsSolidPassesWhateverCameBefore)
{
    M2 m2 = Textured();
    m2.add(Quad(), {RedTexture, BlendMode::AdditiveAlpha});
    m2.add(Quad(), {GreenTexture});
    const auto model = load(m2);
    model->alpha = 0.5f;

    // Red is added at half strength, 128. Green must then be mixed in evenly, which halves the red
    // to 64; with the additive function of the first pass still set, red would stay at 128.
    EXPECT_THAT(Picture(*model).at(32, 32), IsColour({64, 128, 0}));
}

TEST_F(ModelDraw, TextureAnimationMovesOnlyItsOwnPass)
{
    M2 m2 = Textured();
    // The shifted coordinates leave the range from 0 to 1, so the texture has to repeat.
    m2.textures[QuadrantsTexture].flags = ModelTextureDef::WrapS;
    m2.textureAnimations.resize(2);
    m2.textureAnimations[0].translation.keys(0, {{0, {}}, {1000, {1, 0, 0}}});
    m2.textureAnimations[1] = {Vector3{1, 0, 0}, Vector3{90, 0, 0}, Vector3{0.5f, 1, 1}};
    m2.add(Quad().moved({0, -0.5f, 0.5f}), {.texture = QuadrantsTexture, .textureAnimation = 0});
    m2.add(Quad().moved({0, 0.5f, 0.5f}), {.texture = QuadrantsTexture, .textureAnimation = 1});
    m2.add(Quad().moved({0, -0.5f, -0.5f}), {QuadrantsTexture});
    const auto model = load(m2);
    model->update(500);

    const Image picture = Picture(*model);
    // At 500 ms the first animation has moved the texture by half its width, which swaps red and
    // green. The unanimated quad drawn last still has red at its top left, so the texture matrix
    // must be reset after a pass.
    EXPECT_THAT(picture.at(8, 8), IsColour(Green));
    EXPECT_THAT(picture.at(24, 8), IsColour(Red));
    EXPECT_THAT(picture.at(56, 8), IsColour(Green));
    EXPECT_THAT(picture.at(56, 24), IsColour(Red));
    EXPECT_THAT(picture.at(8, 40), IsColour(Red));
}

TEST_F(ModelDraw, EnvironmentMapFollowsTheNormals)
{
    M2 m2 = Textured();
    // One normal for all corners gives the whole quad one spot of the texture. With its own
    // coordinates just a quarter would be green.
    const Mesh tilted = Quad().changed([](MeshVertex& v) { v.normal = {0.7f, 0.5f, -0.5f}; });
    m2.add(tilted, {.texture = QuadrantsTexture,
                    .blend = BlendMode::AdditiveAlpha,
                    .flags = ModelRenderFlags::Billboard,
                    .environmentMap = true});
    EXPECT_EQ(FindColour(Picture(*load(m2)), Green).count, 32 * 32);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
}

TEST_F(ModelDraw, PassWithoutDepthWritesHidesNothing)
{
    M2 m2 = Textured();
    // Both red quads stand in front of the green one but are drawn before it. The right one has
    // written its depth and holds green back; the left one has not, so green covers it.
    m2.add(Quad().moved({1, -0.5f, 0}),
           {.texture = RedTexture, .flags = ModelRenderFlags::NoZWrite});
    m2.add(Quad().moved({1, 0.5f, 0}), {RedTexture});
    m2.add(Quad(2, 2), {GreenTexture});

    const Image picture = Picture(*load(m2));
    EXPECT_THAT(picture.at(16, 32), IsColour(Green));
    EXPECT_THAT(picture.at(48, 32), IsColour(Red));
}

TEST_F(ModelDraw, ReplaceableTextureAndDisplaySwitches)
{
    M2 m2{.textures = {{.type = TextureType::CreatureSkin1}},
          .bones = {{.pivot = {0, -0.5f, 0.8f}}, {.parent = 0, .pivot = {0, 0.5f, 0.8f}}},
          .bounds = Quad(1.5f, 0.5f)};
    m2.add(Quad());
    const auto model = load(m2);
    model->replaceTextures[TextureType::CreatureSkin1] = TextureRef("Green.blp");
    EXPECT_EQ(FindColour(Picture(*model), Green).count, 32 * 32);

    model->showWireframe = true;
    // The outline and diagonal of a quad 32 pixels wide come to about 160 pixels, far fewer than
    // the filled 1024.
    EXPECT_THAT(FindColour(Picture(*model), Green).count,
                testing::AllOf(testing::Gt(100), testing::Lt(250)));
    model->showModel = false;
    EXPECT_EQ(FindDrawn(Picture(*model)).count, 0);

    // Bounds and bones are drawn even with the model hidden. The box is 1.5 units wide, 48 pixels,
    // and the pivots lie 1 unit apart, 32 pixels.
    EXPECT_NEAR(FindDrawn(Picture([&] { model->drawBoundingVolume(); })).width(), 48, 2);
    EXPECT_NEAR(FindDrawn(Picture([&] { model->drawBones(); })).count, 32, 2);
}

TEST_F(ModelDraw, ThroughItsOwnCamera)
{
    M2 m2 = Textured();
    // The offset adds to the position, so the camera stands 2 units behind the quad. The file's
    // angle times 34.5 gives 90 degrees.
    m2.cameras = {{.position = {-1, 0, 0}, .fov = 90 / 34.5f, .positionOffset = Vector3{-1, 0, 0}}};
    m2.add(Quad(2, 2), {QuadrantsTexture});
    const auto model = load(m2);
    videoSettings.xRes = 200;
    videoSettings.yRes = 100;

    const Image picture = Picture([&] {
        model->cam.setup();
        model->draw();
    });
    // At distance 2 the view is 4 units high, so 2 units fill half of the 64 rows. The 200 by 100
    // setting makes it 8 units wide, and the quad a quarter of that.
    EXPECT_EQ(FindDrawn(picture).width(), 16);
    EXPECT_EQ(FindDrawn(picture).height(), 32);
    // From behind the texture is mirrored, so green is at the upper left where red is seen from
    // the front.
    EXPECT_THAT(picture.at(28, 24), IsColour(Green));
}

} // namespace
} // namespace lumbrix::test
