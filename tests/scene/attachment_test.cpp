/*
 * Checks the tree of attachments: first its order of updates and deletions, with probes that write
 * down what happens to them, then its effect on the drawn picture. The probes, the drop listener
 * and the tests share one list of events, so the order of notices and deletions can be compared
 * directly. The picture tests install small models and measure patches of colour.
 */
#include "scene_fixture.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

using Events = std::vector<std::string>;

// Holds a reference to the list and writes to it even from its destructor, so the list must
// outlive every probe.
struct Probe : Displayable {
    Probe(std::string probeName, Events& log) : name(std::move(probeName)), events(log) {}
    ~Probe() override { events.push_back("deleted " + name); }
    void update(int ms) override { events.push_back(name + " +" + std::to_string(ms)); }

    std::string name;
    Events& events;
};

class AttachmentTreeTest : public testing::Test {
protected:
    Attachment* add(Attachment& parent, const std::string& name, int slot = Attachment::NoSlot)
    {
        return parent.addChild(std::make_unique<Probe>(name, events), 0, slot);
    }

    // The order of these members matters, as they are destroyed in reverse. `root` goes first: its
    // probes still write to `events`, and it holds a pointer to `dropped`.
    Events events;
    Attachment::DropSignal dropped;
    Subscription subscription = dropped.subscribe([this](const Attachment& node) {
        if (const auto* probe = dynamic_cast<const Probe*>(node.displayable()))
            events.push_back("told of " + probe->name);
    });
    Attachment root{&dropped};
};

TEST_F(AttachmentTreeTest, EmptyingASlotKeepsTheOtherChildrenInOrder)
{
    add(root, "helm", 0);
    add(root, "left pad", 2);
    add(root, "right pad", 2);
    add(*add(root, "sword", 10), "glow");
    root.delSlot(2);
    events.clear();

    // The fraction of the time is cut off, so 9.7 arrives as 9. A parent is updated before its
    // children.
    root.tick(9.7f);
    EXPECT_THAT(events, ElementsAre("helm +9", "sword +9", "glow +9"));
}

TEST_F(AttachmentTreeTest, EveryWayOfDroppingTellsOnceBeforeItDeletes)
{
    const std::function<void(Attachment*)> ways[] = {
        [&](Attachment* node) { root.delChild(node); },
        [&](Attachment*) { root.delSlot(10); },
        [&](Attachment*) { root.delChildren(); },
    };
    for (const auto& drop : ways) {
        events.clear();
        Attachment* sword = add(root, "sword", 10);
        add(*sword, "glow");
        drop(sword);
        // The whole subtree is announced, parent first, before anything is deleted. Deletion then
        // runs from the child up, so a listener can still look at each displayable.
        EXPECT_THAT(events,
                    ElementsAre("told of sword", "told of glow", "deleted glow", "deleted sword"));
    }

    events.clear();
    add(root, "arrow")->setDisplayable(nullptr);
    EXPECT_THAT(events, ElementsAre("told of arrow", "deleted arrow"));
}

TEST_F(AttachmentTreeTest, AListenerIsToldOnlyWhileItsSubscriptionLives)
{
    add(root, "helm");
    subscription.reset();
    root.delChildren();
    EXPECT_THAT(events, ElementsAre("deleted helm"));
}

using AttachmentTest = SceneTest;

TEST_F(AttachmentTest, AChildStandsAtItsPointWithItsOwnScaleAndOffset)
{
    sample::M2 holder = SquareModel("Red", 0.2f);
    holder.attachments = {{.id = AttachmentPoint{1}, .position = {0, 0, 1}}};
    install({{"Holder.m2", holder}, {"Held.m2", SquareModel("Green", 0.2f)}});
    load("Holder.m2").pos.y = 0;
    Attachment& node = *scene.curAttachment();

    EXPECT_EQ(node.addModelChild("Missing.m2", 1), nullptr);
    EXPECT_EQ(node.addModelChild("Held.m2", -1), nullptr);
    Attachment* held = node.addModelChild("Held.m2", 1);
    ASSERT_EQ(node.children().size(), 1u);

    // A unit is 30 pixels at the default distance.
    const Patch plain = FindColour(picture(), Green);
    // The attachment point is one unit up, and picture rows count downwards, hence minus 30. The
    // model's size of 0.2 gives 6 pixels.
    EXPECT_NEAR(plain.centreY(), Middle - 30, 1);
    EXPECT_NEAR(plain.width(), 6, 1);

    held->scale = 2;
    // The offset is scaled along with the child: one unit up from the point, less 1 times 2, ends
    // one unit below the middle.
    held->pos.y = -1;
    const Patch moved = FindColour(picture(), Green);
    EXPECT_NEAR(moved.centreY(), Middle + 30, 1);
    EXPECT_NEAR(moved.width(), 12, 1);
}

TEST_F(AttachmentTest, AModelWithOnlyARibbonShowsIt)
{
    sample::M2 model = SquareModel("Red", 0.1f);
    model.textures.push_back({"Green.blp"});
    // The bone rises over the second, which gives the ribbon a path to trail along while the
    // frames advance.
    model.bones[0].translation.keys(0, {{0, {0, 0, 0}}, {1000, {0, 0, 2}}});
    model.ribbons = {{.texture = 1}};
    Model& shown = show(model);
    for (int frame = 0; frame < 10; ++frame) {
        scene.Tick(50);
        picture();
    }
    const Image withRibbon = picture();
    shown.showParticles = false;
    // Hiding the particles hides the ribbon too, so the difference in drawn pixels is the
    // ribbon's.
    EXPECT_GT(FindDrawn(withRibbon).count, FindDrawn(picture()).count + 20);
}

} // namespace
} // namespace lumbrix::test
