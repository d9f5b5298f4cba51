#include "fixture/random_user.h"
#include "fixture/window_test.h"
#include "scene/gl.h"
#include "support/games.h"

#include <iostream>

namespace lumbrix::test {
namespace {

int FromEnvironment(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
}

// The faults that it looks for end it by themselves: a sanitizer's report or a failed assertion.
TEST_F(WindowTest, SurvivesARandomWalk)
{
    const auto archives = ReadFolder(SampleGameFolder() / "Data");
    Start();
    {
        RandomUser user(FromEnvironment("WALK_SEED", 1), home / "walk", prompts);
        for (int step = 1; step <= FromEnvironment("WALK_STEPS", 300) && !HasFailure(); ++step) {
            // Printed at once, since a crash would take a trace with it.
            std::cout << step << ": " << user.step() << std::endl;
            Pump();
            EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        }
    }
    Quit();
    EXPECT_THAT(home.log(), testing::Not(testing::HasSubstr("OpenGL Error")));
    EXPECT_TRUE(ReadFolder(SampleGameFolder() / "Data") == archives);
}

} // namespace
} // namespace lumbrix::test
