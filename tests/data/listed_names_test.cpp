/*
 * Checks how ParseListFile splits the text of a list file into names, where it stops, and which
 * names it leaves out. LogCapture is set up before the parsing, so that the warnings can be
 * compared too.
 */
#include "data/listed_names.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// A name of that many parts, of one letter each.
std::string NameOfParts(std::size_t parts, char separator = '\\')
{
    std::string name = "a";
    // The std::string matters: a char added to a plain literal would move a pointer instead of
    // joining text. Three parts give "a\a\a".
    for (std::size_t part = 1; part < parts; ++part)
        name += separator + std::string("a");
    return name;
}

TEST(ListedNames, LinesEndInCrLfUntilAnEmptyOne)
{
    // A lone line feed does not end a line, a CR at the very end is dropped, and a last line needs
    // no ending.
    const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
        {"a.m2\r\nb\\c.m2\r\n", {"a.m2", "b\\c.m2"}},
        {"a.m2\r\n\r\nb.m2\r\n", {"a.m2"}},
        {"a.m2\r\nlast", {"a.m2", "last"}},
        {"a.m2\r", {"a.m2"}},
        {"line\nbreak\r\n", {"line\nbreak"}},
        {"\r\na.m2", {}},
        {"", {}},
    };
    const LogCapture log;
    for (const auto& [text, names] : cases)
        EXPECT_THAT(ParseListFile(text, "a.MPQ"), ElementsAreArray(names)) << text;
    EXPECT_THAT(log.text, IsEmpty());
}

TEST(ListedNames, NamesBeyondTheBoundsAreSkippedWithOneLineForAll)
{
    // Exactly at the bounds, so both names must be kept.
    const std::string longest(LongestListedName, 'x');
    const std::string deepest = NameOfParts(DeepestListedName, '/');
    std::string text = longest + "\r\n" + deepest + "\r\n";
    // The first that is skipped holds a line break, which the log must not.
    const std::string first = "new\nline" + std::string(LongestListedName, 'y');
    text += first + "\r\nkept.m2\r\n" + std::string(LongestListedName + 1, 'z') + "\r\n";
    for (int copy = 0; copy < 1000; ++copy)
        text += NameOfParts(DeepestListedName + 1, copy % 2 == 0 ? '\\' : '/') + "\r\n";

    const LogCapture log;
    EXPECT_THAT(ParseListFile(text, "Data/patch.MPQ"), ElementsAre(longest, deepest, "kept.m2"));
    // The eight characters of "new?line" count towards the length at which the name is cut.
    const std::string shown = "new?line" + std::string(LongestListedName - 8, 'y') + "...";
    // 1002 is the first name, the one of z's and the 1000 deep ones.
    EXPECT_EQ(log.text, "Warning: 1002 names are in the list file of Data/patch.MPQ too long or "
                        "too deep to be used, and left out; the first is " +
                            shown + "\n");
}

} // namespace
} // namespace lumbrix::test
