// What the program's windows do under a real window manager, driven by the keyboard and the mouse.

#include "fixture/desktop.h"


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

} // namespace
} // namespace lumbrix::test
