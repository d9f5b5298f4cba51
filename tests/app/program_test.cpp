// The built program as a process of its own, on an X server of its own.

#include "data/archive_reader/protocol.h"
#include "fixture/home.h"
#include "platform/image_file.h"
#include "sample/archive_writer.h"
#include "sample/models/names.h"
#include "support/games.h"
#include "support/pictures.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

class Program : public testing::Test {
protected:
    /// The program lies in the home with its archive reader, and is started from elsewhere
    /// through a link.
    Program()
    {
        const fs::path reader = ProgramPath().parent_path() / reader::ReaderName;
        for (const auto& [built, name] : {std::pair(ProgramPath(), fs::path("lumbrix")),
                                          std::pair(reader, reader.filename())}) {
            std::error_code otherDisk;
            fs::create_hard_link(built, name, otherDisk);
            if (otherDisk)
                fs::copy(built, name);
        }
        fs::create_directory("elsewhere");
        fs::create_symlink(home / "lumbrix", "elsewhere/link");
    }

    /// Starts it with the `environment`, presses `key` in the window of that title, and returns
    /// its exit status. It must end within some seconds of the first key.
    int Run(const std::string& arguments, const std::string& title, const std::string& key,
            const std::string& environment = "")
    {
        home.write("leaks.txt", DesktopLeaks);
        home.write("session.sh", "LC_ALL=C LSAN_OPTIONS=suppressions=leaks.txt " + environment +
                                     " timeout 120 elsewhere/link " + arguments + R"( &
            program=$!
            while kill -0 $program 2>/dev/null; do
                if xdotool search --onlyvisible --name "$1" windowfocus && xdotool key "$2" &&
                    [ -z "$watch" ]; then
                    (sleep 10; kill $program) &
                    watch=$!
                fi
                sleep 0.3
            done
            wait $program
            status=$?
            kill $watch 2>/dev/null
            exit $status)");
        const std::string command =
            "xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh session.sh '" + title + "' " + key;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Home home;
};

TEST_F(Program, SavesThePictureOfAModelAndQuits)
{
    const std::string arguments = std::string("-mo '") + sample::CreatureModel + "'";
    ASSERT_EQ(Run(arguments, "^Lumbrix v", "ctrl+x"), 0) << home.log();
    EXPECT_THAT(home.log(), HasSubstr("Screenshot saved to: ss_Pipwyrm.png"));
    EXPECT_THAT(home.config(), HasSubstr("Layout="));

    const Image picture = LoadImage("ss_Pipwyrm.png", ImageFormat::Png).value();
    KeepPicture(picture, "program");
    EXPECT_GT(picture.width, 700);
    EXPECT_GT(picture.height, 500);
    EXPECT_EQ(picture.at(0, 0).a, 0);

    // The dragon stands whole in the middle, and wears a skin: it is neither grey nor black.
    const Patch dragon = FindDrawn(picture, picture.at(0, 0));
    EXPECT_NEAR(dragon.centreX(), picture.width / 2.0, picture.width / 10.0);
    EXPECT_GT(dragon.height(), picture.height / 4);
    EXPECT_TRUE(dragon.top > 0 && dragon.bottom < picture.height - 1);
    const auto coloured = std::ranges::count_if(picture.pixels, [](Pixel pixel) {
        const auto [least, most] = std::minmax({pixel.r, pixel.g, pixel.b});
        return pixel.a > 0 && most - least > 30;
    });
    EXPECT_GT(coloured, dragon.count / 2);
}

TEST_F(Program, TakesFiveHundredUpdatesUnderTheUsualLimitOnOpenFiles)
{
    // Each update stays open twice for each of the game's three archives: over 3,000 files.
    constexpr int Updates = 500;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GE(limit.rlim_max, rlim_t{4096}) << "The hard limit on open files is too low to try";

    fs::copy(SampleGameFolder() / "Data", "Data", fs::copy_options::recursive);
    for (int number = 0; number < Updates; ++number)
        sample::WriteArchive(fmt::format("Data/korvessa-update-{}.MPQ", 20000 + number),
                             {{"base\\Update.txt", ToBytes("sound")}});
    home.configure(home.path());

    const std::string arguments = std::string("-mo '") + sample::CreatureModel + "'";
    ASSERT_EQ(Run(arguments, "^Lumbrix v", "ctrl+x", "prlimit --nofile=1024:"), 0) << home.log();
    EXPECT_THAT(home.log(), testing::Not(HasSubstr("Error")));
    EXPECT_THAT(home.log(), HasSubstr("korvessa-update-20499.MPQ on "));
    const Image picture = LoadImage("ss_Pipwyrm.png", ImageFormat::Png).value();
    EXPECT_GT(FindDrawn(picture, picture.at(0, 0)).height(), picture.height / 4);
}

TEST_F(Program, EndsOnExitWhileTheDriverIsStillStarting)
{
    // The driver's start never returns. The sanitizers' runtime then comes second, which is safe.
    const std::string hanging =
        std::string("LD_PRELOAD=") + HANGING_EGL_MODULE + " ASAN_OPTIONS=verify_asan_link_order=0";
    ASSERT_EQ(Run("", "^Lumbrix v", "ctrl+x", hanging), 0) << home.log();
    EXPECT_THAT(home.log(), HasSubstr("Warning: The OpenGL driver is still starting"));
    EXPECT_THAT(home.config(), HasSubstr("Layout="));
}

TEST_F(Program, ShowsWhyItCannotStartAndFails)
{
    fs::create_directory("Data");
    home.configure(home.path());
    EXPECT_EQ(Run("", "^Korvessa Not Found$", "Return"), 255) << home.log();
}

} // namespace
} // namespace lumbrix::test
