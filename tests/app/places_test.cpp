// The sample's world object and map tile, from the file tree to the picture.

#include "fixture/window_test.h"
#include "panes/anim_control.h"
#include "sample/models/names.h"
#include "sample/places.h"
#include "scene/scene.h"
#include "scene/world/wmo.h"
#include "support/pictures.h"
#include "view/wx_text.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <tuple>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

// The file of a single group; its number, 001, is the index of the group in the world object.
constexpr const char* Room = "World\\wmo\\Waystation\\Waystation_001.wmo";

class Places : public WindowTest {
protected:
    Places() { Start(); }

    // The filter is set first, so that the file is looked up in the tree of its own type.
    static void Open(const char* filter, const char* file)
    {
        Select(ids::FileTypeChoice, filter);
        SelectInTree(file);
    }

    /// The share of the view that is not background.
    double Coverage()
    {
        const Image picture = Picture();
        const Pixel background{71, 95, 121};
        // The factor 1.0 keeps the division in floating point, so a partly covered view gives a
        // fraction.
        return 1.0 * FindDrawn(picture, background).count / picture.pixels.size();
    }

    // The label is found by its place, as the sibling just before the doodad list, so this depends
    // on the order in which the pane creates its controls.
    static std::string ObjectLabel()
    {
        return FromWx(Find(ids::AnimDoodadSets).GetPrevSibling()->GetLabel());
    }
};

TEST_F(Places, AWorldObjectShowsWholeOrByGroupWithTheDoodadsThatTheListNames)
{
    Open("WMOs (*.wmo)", sample::WaystationFile);
    EXPECT_GT(Coverage(), 0.05);
    EXPECT_TRUE(IsEnabled(ids::ExportModel));
    EXPECT_EQ(ObjectLabel(), "waystation.wmo");
    ASSERT_THAT(Entries(ids::AnimDoodadSets), ElementsAre("(No doodads)", testing::_, testing::_));
    // The list starts with \"(No doodads)\", so entry 1 stands for set 0, and entry 2, selected
    // below, for set 1.
    EXPECT_EQ(scene().wmo()->doodadSet, 0);

    Select(ids::AnimDoodadSets, 2);
    // Moves from the whole object to one of its groups; the doodad set chosen before has to
    // survive this.
    SelectInTree(Room);
    EXPECT_GT(Coverage(), 0.05);
    EXPECT_THAT(ObjectLabel(),
                testing::StartsWith("waystation.wmo - " + scene().wmo()->groups[1].name));
    EXPECT_EQ(scene().wmo()->doodadSet, 1);

    // Taken with the set still on, so the picture without doodads has to differ from it.
    const Image furnished = Picture();
    Select(ids::AnimDoodadSets, "(No doodads)");
    EXPECT_NE(Picture(), furnished);

    // Hands group 2 to the control directly, without going through the tree, to get the text for a
    // removed group.
    theAnimControl->UpdateWMO(scene().wmo(), 2);
    EXPECT_EQ(ObjectLabel(), "This group has been removed from the WMO");
}

TEST_F(Places, TheControlsForAModelComeBackAfterAWorldObject)
{
    // Returns the ids in the order of the loop, which is the order the expectations below rely on.
    const auto shownControls = [] {
        std::vector<int> shown;
        for (const int id : {ids::AnimList, ids::AnimLoops, ids::AnimAdd, ids::AnimDoodadSets}) {
            if (Find(id).IsShown())
                shown.push_back(id);
        }
        return shown;
    };
    Open("WMOs (*.wmo)", Room);
    EXPECT_THAT(shownControls(), ElementsAre(ids::AnimDoodadSets));

    Open("Models (*.m2)", sample::CreatureModel);
    EXPECT_THAT(shownControls(), ElementsAre(ids::AnimList, ids::AnimLoops, ids::AnimAdd));
    EXPECT_EQ(theSelectedWMO, nullptr);
}

TEST_F(Places, ATileReplacesAWorldObjectAndFillsTheView)
{
    // The world object is opened first, so that the tile has something to replace.
    Open("WMOs (*.wmo)", sample::WaystationFile);
    Open("ADTs (*.adt)", sample::HighlandsFile);
    EXPECT_EQ(scene().wmo(), nullptr);
    EXPECT_NE(scene().adt(), nullptr);
    EXPECT_GT(Coverage(), 0.2);
    EXPECT_FALSE(Find(ids::AnimDoodadSets).IsShown());
}

TEST_F(Places, TheModelPaneNamesNoModelWhileAPlaceIsShown)
{
    // What the pane shows: the name in its list, whether it offers views, a position, drawing
    // boxes that are ticked, and settings that are in reach.
    const auto named = [] {
        // The three axes are joined, so the result is empty only if all of them are blank.
        std::string position;
        for (const int axis : {ids::ModelX, ids::ModelY, ids::ModelZ})
            position += TextOf(axis);
        const auto boxes = {ids::ModelBones,     ids::ModelBounds,  ids::ModelRender,
                            ids::ModelWireframe, ids::ModelTexture, ids::ModelParticles};
        // False here means that no box at all is ticked.
        const bool ticked =
            std::ranges::any_of(boxes, [](int id) { return Find<wxCheckBox>(id).GetValue(); });
        std::vector<int> settings{ids::ModelViewList, ids::ModelAlpha, ids::ModelScale,
                                  ids::ModelGeosets, ids::ModelX};
        settings.insert(settings.end(), boxes.begin(), boxes.end());
        // False here means only that at least one setting is disabled, not that all of them are.
        const bool inReach =
            std::ranges::all_of(settings, [](int id) { return Find(id).IsEnabled(); });
        return std::tuple(FromWx(Find<wxComboBox>(ids::ModelList).GetValue()),
                          !Entries(ids::ModelViewList).empty(), !position.empty(), ticked, inReach);
    };
    Command(ids::ShowModelControl);
    for (const auto& [filter, place] : {std::pair("WMOs (*.wmo)", sample::WaystationFile),
                                        std::pair("ADTs (*.adt)", sample::HighlandsFile)}) {
        // Loaded anew in each round, so that the pane is filled before the place has to clear it.
        // Without this, the second round would start from a pane that is already blank and prove
        // nothing about tiles.
        ASSERT_TRUE(frame().LoadModel(sample::MaleModel));
        EXPECT_EQ(named(), std::tuple(std::string("ValefolkMale.m2"), true, true, true, true))
            << place;
        Open(filter, place);
        EXPECT_EQ(named(), std::tuple(std::string(), false, false, false, false)) << place;
        // Looks at the entries as well, since a blank text could still hide a filled list.
        EXPECT_THAT(Entries(ids::ModelList), testing::IsEmpty()) << place;
    }
}

} // namespace
} // namespace lumbrix::test
