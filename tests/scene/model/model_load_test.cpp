/*
 * Builds small model files, loads them and checks what loading opens, logs, shares and releases.
 * The fixture is its own load observer, so reports land in its fields, where the tests compare
 * them in order. A model that cannot be loaded still exists, with ok false and the reason in the
 * log.
 */
#include "model_fixture.h"
#include "scene/load_observer.h"
#include "scene/model/model_manager.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;
using testing::HasSubstr;

class ModelLoad : public ModelTest, public LoadObserver {
protected:
    void OnFileOpened(const std::string& name) override { opened.push_back(name); }
    void OnModelDropped() override { ++dropped; }
    void OnModelTooOld(const std::string& name) override { shown += name; }

    std::vector<std::string> opened;
    int dropped = 0;
    std::string shown;

private:
    // Declared after the fields that the callbacks write to, so they are constructed before it and
    // destroyed after it.
    LoadObservation observation{*this};
};

TEST_F(ModelLoad, ReadsAndReportsEachOfItsFilesOnce)
{
    const M2Sequence walk{.id = 4, .variation = 1, .external = true};
    // The walk has a file of its own, named Thing0004-01.anim after id 4 and variation 1. The last
    // sequence has the same numbers but is not external, so that file must not be opened a second
    // time.
    M2 m2{.textures = {{"Red.blp"}}, .sequences = {{}, walk, {.id = 4, .variation = 1}}};
    m2.bones[0].translation.keys(1, {{0, {7, 0, 0}}});
    m2.add(Quad());
    install(BuiltModel(m2).files);
    {
        const Model model("Test\\Thing.mdx");
        ASSERT_TRUE(model.ok);
        EXPECT_EQ(model.modelName, ModelFile);
        EXPECT_EQ(model.bones[0].trans.valueAt(1, 0).x, 7);
        EXPECT_THAT(opened, ElementsAre(ModelFile, "Test\\Thing0004-01.anim", "Red.blp", ViewFile));
    }
    EXPECT_EQ(dropped, 1);
}

TEST_F(ModelLoad, OneThatFailsIsLoggedAndHarmless)
{
    install({{"Old.m2", BuiltModel({.version = 256}).model()},
             {"Odd.m2", BuiltModel({.version = 257}).model()}});
    // Old.m2 has to come last, because shown must still be empty at the start of every turn. The
    // empty name opens nothing, while a missing file is still reported as opened.
    for (const char* name : {"", "Missing.m2", "Odd.m2", "Old.m2"}) {
        EXPECT_EQ(shown, "");
        Model model(name, true);
        EXPECT_FALSE(model.ok);
        model.update(10);
        model.setupAtt(AttachmentPoint::Helmet);
        EXPECT_EQ(FindDrawn(Picture(model)).count, 0);
    }
    EXPECT_THAT(opened, ElementsAre("Missing.m2", "Odd.m2", "Old.m2"));
    EXPECT_THAT(log.text, HasSubstr("Error: Unable to load model: [Missing.m2]"));
    EXPECT_EQ(shown, "Old.m2");
    EXPECT_EQ(dropped, 0);
}

TEST_F(ModelLoad, SwitchesOnlyToAViewThatLoads)
{
    M2 m2 = Textured();
    m2.add(Quad(), {RedTexture});
    m2.add(Quad(), {RedTexture});
    m2.views.emplace_back().add(Quad(), {GreenTexture});
    m2.views.emplace_back();
    BuiltModel built(m2);
    // View 2 now exists but cannot be read, and view 12 has no file. Both must leave view 1 in
    // place.
    built.files.at("Test\\Thing02.skin")[0] = 's';
    install(built.files);

    for (const bool animated : {true, false}) {
        Model model(ModelFile, animated);
        model.showGeosets[0] = false;
        for (const int view : {1, 2, 12})
            model.setLOD(view);
        EXPECT_EQ(model.lodName, "Test\\Thing01.skin");
        EXPECT_THAT(model.showGeosets, ElementsAre(true));
        EXPECT_THAT(Picture(model).at(32, 32), IsColour(Green));
    }
    EXPECT_THAT(log.text, HasSubstr("Error: Unable to load Lods: [Test\\Thing02.skin]"));
    EXPECT_THAT(log.text, HasSubstr("Error: Unable to load Lods: [Test\\Thing12.skin]"));
}

TEST_F(ModelLoad, ReleasesWhatItHoldsAndNothingElse)
{
    M2 m2{.textures = {{"Red.blp"}, {"Red.blp"}, {.type = TextureType::ArmorReflect}}};
    m2.add(Quad());
    install(BuiltModel(m2).files);
    const TextureRef shared("Red.blp");
    // Counted after shared is loaded, so the baseline includes its texture. Releasing too much
    // ends below this number, a leak above it.
    const int objects = CountGlObjects();

    for (const bool animated : {true, false}) {
        Model model(ModelFile, animated);
        model.replaceTextures[TextureType::Body] = shared;
        EXPECT_THAT(model.textureAt(2).name(), HasSubstr("ArmorReflect4"));
        EXPECT_GT(CountGlObjects(), objects);
    }
    EXPECT_EQ(CountGlObjects(), objects);
    EXPECT_THAT(shared.pixels().at(0, 0), IsColour(Red));
}

TEST_F(ModelLoad, CinematicCameraTakesItsPlaceFromTheTable)
{
    const TinyGame game([](Game& added) {
        using Table = CinematicCameraDB;
        added.addFiles(BuildM2("Cameras\\Flight.m2", {.cameras = {{}}}));
        added.addRow(camcinemadb, {{Table::CamModel, "Cameras\\Flight.mdx"},
                                   {Table::X, 1.0f},
                                   {Table::Y, 2.0f},
                                   {Table::Z, 3.0f},
                                   {Table::Facing, 0.5f}});
    });
    const Model model("Cameras\\Flight.m2");
    // The table's {1, 2, 3} becomes {1, -3, -2}: y and z change places and both change sign. The
    // facing is taken over as it is.
    EXPECT_EQ(model.cam.WorldOffset, (Vector3{1, -3, -2}));
    EXPECT_EQ(model.cam.WorldRotation, 0.5f);
}

TEST_F(ModelLoad, ManagerSharesModelsByName)
{
    install(BuiltModel({.particles = {{}}}).files);
    ModelManager manager;
    const int id = manager.add(ModelFile);
    // Two adds of one name count as two holders, so the first release keeps the model with its ten
    // particles and the second removes it.
    EXPECT_EQ(manager.add(ModelFile), id);
    EXPECT_FALSE(manager.model(manager.add("Missing.m2"))->ok);

    manager.updateEmitters(0.5f);
    manager.release(id);
    EXPECT_EQ(manager.model(id)->particleSystems[0].particles.size(), 10);
    manager.release(id);
    EXPECT_EQ(manager.model(id), nullptr);
}

} // namespace
} // namespace lumbrix::test
