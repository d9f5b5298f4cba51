/*
 * Follows a scene through loading, replacing and clearing models, and through its default view,
 * saved views and clock. The tests install a small game first and then load from it by name, since
 * a load needs the game's files. Results are read from the scene's pointers, from positions and
 * from pictures, with the number of GL objects showing what was released. The last test lists the
 * sky boxes from a table and needs no scene.
 */
#include "data/animated.h"
#include "scene/sky_boxes.h"
#include "scene_fixture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

TEST_F(SceneTest, ALoadReplacesWhatIsShownAndAFailedOneLeavesNothing)
{
    install({{"Red.m2", SquareModel("Red")}, {"Green.m2", SquareModel("Green")}});
    // Counted before any load, so the later comparison shows that the failed load also released
    // the green model's texture.
    const int objects = CountGlObjects();
    load("Red.m2");
    load("Green.m2").pos.y = 0;
    EXPECT_THAT(centre(), IsColour(Green));

    EXPECT_EQ(scene.LoadModel("Missing.m2"), nullptr);
    EXPECT_EQ(scene.model(), nullptr);
    EXPECT_EQ(scene.curAttachment(), nullptr);
    EXPECT_EQ(CountGlObjects(), objects);

    load("Red.m2");
    // A model is loaded again first, so the empty picture proves that a failed map load clears it
    // as well.
    scene.LoadADT("Missing_32_48.adt");
    EXPECT_EQ(scene.adt(), nullptr);
    EXPECT_EQ(FindDrawn(picture()).count, 0);
}

TEST_F(SceneTest, AMountBecomesTheShownModelAndCarriesTheRider)
{
    sample::M2 horse = SquareModel("Green", 0.5f);
    horse.attachments = {{.id = AttachmentPoint{0}, .position = {0, 0, 1}}};
    install({{"Rider.m2", SquareModel("Red", 0.5f)}, {"Horse.m2", horse}});
    const Model* rider = &load("Rider.m2");

    // The horse takes the place at the root while the rider lives on, seated at the horse's
    // attachment point one unit up. Emptying the root below brings back the very same rider, hence
    // the comparison of pointers.
    scene.root.setDisplayable(std::make_unique<Model>("Horse.m2"));
    scene.ResetView();
    EXPECT_EQ(scene.curAttachment(), &scene.root);
    const Image mounted = picture();
    // Rows count downwards from the top, so a positive difference puts the red rider above the
    // green horse.
    EXPECT_NEAR(FindColour(mounted, Green).centreY() - FindColour(mounted, Red).centreY(), 30, 1);

    scene.root.setDisplayable(nullptr);
    EXPECT_EQ(scene.model(), rider);
}

TEST_F(SceneTest, TheDefaultViewDependsOnTheModelsSizeAndKind)
{
    // For the small and the big creature, y is minus half the radius: 10 gives -5. The huge one
    // stops at -50 instead of -100. Items are not turned, and the two skies stay at the origin.
    const struct {
        std::string name;
        float radius;
        Vector3 pos;
        float turn;
    } cases[] = {
        {"Creature\\Small.m2", 1.5f, {0, -0.75f, 3}, -90},
        {"Creature\\Big.m2", 10, {0, -5, 16}, -90},
        {"Creature\\Huge.m2", 200, {0, -50, 64}, -90},
        {"Item\\Sword.m2", 10, {0, -5, 16}, 0},
        {"Environments\\Stars.m2", 10, {}, -90},
        {"World\\DaySkyBox.m2", 10, {}, -90},
    };
    std::map<std::string, sample::M2> models;
    for (const auto& c : cases)
        models[c.name] = SquareModel("Red", c.radius * std::numbers::sqrt2_v<float>);
    install(models);

    for (const auto& c : cases) {
        const Model& model = load(c.name);
        EXPECT_THAT(model.pos, IsNear(c.pos)) << c.name;
        EXPECT_THAT(model.rot, IsNear({0, c.turn, 0})) << c.name;
    }
}

TEST_F(SceneTest, ASavedViewComesBackAndAnEmptySlotChangesNothing)
{
    Model& model = show(SquareModel("Red"));
    const Image saved = picture();
    scene.SaveView(2);
    model.pos.x = 1;
    model.rot.x = 40;
    videoSettings.fov = 80;

    // Slot 1 was never saved and ViewSlotCount lies one past the last slot; both requests must
    // leave the changed view as it is.
    scene.LoadView(1);
    scene.LoadView(Scene::ViewSlotCount);
    EXPECT_EQ(videoSettings.fov, 80);
    scene.LoadView(2);
    EXPECT_EQ(picture(), saved);
}

TEST_F(SceneTest, TimeReachesTheModelAsItsPlayerAllows)
{
    sample::M2 model = SquareModel("Red");
    // Long enough that the few hundred units played here do not wrap around to the start.
    model.sequences[0].length = 600;
    AnimPlayer& player = *show(model).animPlayer;
    const auto start = globalTime;

    scene.Tick(100);
    EXPECT_EQ(player.frame, 100u);
    player.pause();
    scene.Tick(100);
    EXPECT_EQ(player.frame, 100u);

    // Single steps: the pending one is taken once, whatever time has passed.
    player.pause();
    player.nextFrame();
    const auto stepped = player.frame;
    scene.Tick(100);
    scene.Tick(100);
    // Two ticks of 100 pass, but the single step adds 10 once.
    EXPECT_EQ(player.frame, stepped + 10);
    // Four ticks of 100: the global clock runs on even while the player is paused.
    EXPECT_EQ(globalTime - start, 400u);
}

TEST(SkyBoxNamesTest, ListsEachModelOfTheTableOnceAndOutland)
{
    const TinyGame game([](sample::Game& content) {
        int id = 0;
        // The first two rows differ in case alone and become one entry in its first spelling. Day
        // moves ahead of Night although its row comes later, and Outland appears without a row.
        for (const char* name : {"Sky\\Night.mdx", "SKY\\NIGHT.MDX", "Sky\\Day.mdx"})
            content.addRow(skyboxdb, {{LightSkyboxDB::ID, ++id}, {LightSkyboxDB::Model, name}});
    });
    EXPECT_THAT(SkyBoxNames(), testing::ElementsAre("Sky\\Day.m2", "Sky\\Night.m2",
                                                    testing::EndsWith("OutlandSkyBox.m2")));
}

} // namespace
} // namespace lumbrix::test
