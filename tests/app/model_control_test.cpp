/*
 * Works the model control pane through the window, by control id, and checks what reaches the
 * model, the scene and the lists. The fixture selects the beast and then opens the pane. Tests
 * that attach models straight to the scene call UpdateControls before they read the lists.
 */
#include "fixture/pane_test.h"
#include "panes/anim_control.h"

#include <wx/checkbox.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

class ModelPane : public PaneTest {
protected:
    ModelPane()
    {
        SelectInTree(Beast);
        Command(ids::ShowModelControl);
    }

    // Returns the new attachment, not the given one, so nested calls build a chain.
    static Attachment* Arm(Attachment* node)
    {
        return node->addModelChild(Sword, static_cast<int>(AttachmentPoint::RightPalm));
    }
};

TEST_F(ModelPane, ListsTheViewsAndTheGeosetsOfTheLoadedOne)
{
    EXPECT_THAT(Entries(ids::ModelViewList), ElementsAre("1 (Worst)", "2", "3 (Best)"));
    EXPECT_THAT(Entries(ids::ModelGeosets), ElementsAre("0 [Hairstyles, 0]", "1 [Trousers, 2]"));

    Select(ids::AnimSkinList, "Red");
    ToggleEntry(ids::ModelGeosets, 0);
    EXPECT_FALSE(Shows(Red));

    // Geoset 0 was hidden in the first view; that does not carry over to this one, so Red is drawn
    // again.
    Select(ids::ModelViewList, "3 (Best)");
    EXPECT_THAT(model().lodName, testing::EndsWith("02.skin"));
    EXPECT_THAT(Entries(ids::ModelGeosets), ElementsAre("0 [Hairstyles, 0]"));
    EXPECT_TRUE(Shows(Red));

    SelectInTree(Sword);
    EXPECT_THAT(Entries(ids::ModelViewList), ElementsAre("1 (Only View)"));
}

TEST_F(ModelPane, EachControlEditsItsOwnSetting)
{
    // The pairs refer to the model's own flags, so a read after the click sees the new value;
    // `before` has to be a copy.
    const std::pair<int, const bool&> flags[] = {
        {ids::ModelBones, model().showBones},     {ids::ModelBounds, model().showBounds},
        {ids::ModelRender, model().showModel},    {ids::ModelWireframe, model().showWireframe},
        {ids::ModelTexture, model().showTexture}, {ids::ModelParticles, model().showParticles}};
    for (const auto& [id, flag] : flags) {
        const bool before = flag;
        EXPECT_EQ(Find<wxCheckBox>(id).GetValue(), before) << id;
        Click(id);
        EXPECT_NE(flag, before) << id;
    }

    Slide(ids::ModelAlpha, 25);
    Slide(ids::ModelScale, 150);
    EXPECT_EQ(model().alpha, 0.25f);
    EXPECT_EQ(scene().curAttachment()->scale, 1.5f);
}

TEST_F(ModelPane, ListsAttachedModelsDownToTheThirdLevel)
{
    // Hangs three swords one below another; the list ends after two and leaves out the deepest.
    Arm(Arm(Arm(scene().curAttachment())));
    frame().UpdateControls();
    EXPECT_THAT(Entries(ids::ModelList), ElementsAre("beast.m2", "Sword.m2", "Sword.m2"));
}

TEST_F(ModelPane, BothPanesFollowAnAttachedModelUntilItIsDropped)
{
    Model* sword = Arm(scene().curAttachment())->model();
    frame().UpdateControls();
    Select(ids::ModelList, "Sword.m2");
    frame().UpdateControls();
    Slide(ids::ModelAlpha, 50);
    EXPECT_EQ(sword->alpha, 0.5f);
    EXPECT_EQ(TextOf(ids::ModelList), "Sword.m2");
    EXPECT_THAT(Entries(ids::AnimSkinList), ElementsAre("Sword_Green"));

    // The selection is cleared at once, while the beast is selected again only by the next
    // refresh.
    scene().curAttachment()->delChildren();
    EXPECT_EQ(theSelectedModel, nullptr);
    EXPECT_THAT(Entries(ids::ModelList), ElementsAre("beast.m2"));
    EXPECT_FALSE(Find(ids::ModelAlpha).IsEnabled());

    frame().UpdateControls();
    EXPECT_EQ(theSelectedModel, &model());
    EXPECT_EQ(TextOf(ids::ModelList), "beast.m2");
}

} // namespace
} // namespace lumbrix::test
