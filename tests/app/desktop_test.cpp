// What the program's windows do under a real window manager, driven by the keyboard and the mouse.

#include "fixture/desktop.h"
#include "sample/models/names.h"
#include "scene/scene.h"
#include "view/model_canvas.h"

#include <fmt/format.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace lumbrix::test {
namespace {

struct FloatingPane {
    const char* name;
    int showCommand;
};

constexpr FloatingPane Lighting{"Lighting", ids::ShowLightControl};
constexpr FloatingPane ModelBank{"ModelBank", ids::ShowModelBank};

TEST_F(DesktopTest, ARestoredFloatingPaneShowsAboveTheFrameAndItsEntryRaisesIt)
{
    const auto window = [this](const FloatingPane& floating) -> wxWindow& {
        return *pane(floating.name).window;
    };
    Start();
    Command(Lighting.showCommand);
    Command(ModelBank.showCommand);
    Quit();

    Start();
    EXPECT_TRUE(PumpUntil([&] {
        return showsAbove(window(Lighting), frame()) && showsAbove(window(ModelBank), frame());
    })) << stacking();

    // The two overlap in the middle of the canvas, so one of them lies below the other at first.
    for (const auto& [raised, other] : {std::pair{Lighting, ModelBank}, {ModelBank, Lighting}}) {
        Command(raised.showCommand);
        EXPECT_TRUE(PumpUntil([&] { return showsAbove(window(raised), window(other)); }))
            << raised.name << ": " << stacking();
    }
}

TEST_F(DesktopTest, AValueTypedIntoAFieldCountsOnceTheUserLeavesIt)
{
    Start({"-m", sample::CreatureModel});
    Command(ids::ShowLightControl);
    const auto typeInto = [](int id, const std::string& text) {
        wxWindow& field = Find(id);
        auto& window = static_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(&field));
        window.Raise();
        field.SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return window.IsActive() && field.HasFocus(); }));
        PressKeys("ctrl+a");
        TypeKeys(text);
    };

    // Tab leaves a field, and so does a click into another window.
    typeInto(ids::LightPosX, "0,5");
    PressKeys("Tab");
    TypeKeys("-1,25");
    PressKeys("Tab");
    TypeKeys("2.75");
    ClickAt(*frame().canvas, 0.1, 0.1);
    const Vector4& position = scene().lighting.lights[0].pos;
    EXPECT_TRUE(PumpUntil([&] {
        return position.xyz() == Vector3{0.5f, -1.25f, 2.75f};
    })) << fmt::format("{} {} {} from \"{}\" \"{}\" \"{}\"", position.x, position.y, position.z,
                       TextOf(ids::LightPosX), TextOf(ids::LightPosY), TextOf(ids::LightPosZ));

    // A field of the frame itself.
    auto& tree = Find<wxTreeCtrl>(ids::FileTree);
    typeInto(ids::FileFilterText, "sword");
    PressKeys("Tab");
    EXPECT_TRUE(PumpUntil([&] { return tree.GetChildrenCount(tree.GetRootItem(), false) == 1; }));
}

} // namespace
} // namespace lumbrix::test
