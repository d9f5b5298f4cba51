/*
 * Encodes saved models to bytes and reads them back, including files that are cut short, damaged
 * or in an older format. One entry of each model type serves as the sample for both the format and
 * the saving.
 */
#include "character/model_bank.h"
#include "platform/output_file.h"
#include "scene/model/model.h"
#include "support/disk.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

std::vector<ModelBankEntry> OneOfEachType()
{
    CharDetails hero{
        .skinColor = 1, .hairStyle = 4, .gender = 1, .useNPC = true, .showEars = false};
    hero.equipment[CharSlot::Quiver] = 77;
    return {{"Wyrm", "A.m2", ModelType::Plain, {1, 2, 3}, {4, 5, 6}, {"Red", "", "Blue"}},
            {"Hero", "B.m2", ModelType::Character, {}, {}, {}, hero, "Horse.m2"},
            {"Guard", "C.m2", ModelType::Npc}};
}

TEST(ModelBank, EveryTruncationYieldsTheWholeEntriesBeforeIt)
{
    const std::vector<ModelBankEntry> entries = OneOfEachType();
    const Bytes bytes = EncodeModelBank(entries);
    std::vector<std::size_t> completeSizes;
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        const ModelBankContent content = ParseModelBank(ByteView(bytes).first(size));
        if (content.complete)
            completeSizes.push_back(size);
        // The first complete size is the bare header without entries, hence the minus one. The
        // maximum keeps it from going below zero while even the header is cut.
        const std::size_t whole = std::max<std::size_t>(completeSizes.size(), 1) - 1;
        EXPECT_EQ(content.entries, std::vector(entries.begin(), entries.begin() + whole)) << size;
    }
    // Four bytes of header, then the ends of the three entries: 4 + 71 = 75, 75 + 157 = 232 and
    // 232 + 49 = 281.
    EXPECT_THAT(completeSizes, ElementsAre(4, 4 + 71, 75 + 44 + 113, 232 + 49));
}

TEST(ModelBank, TheFirstVersionHasNoPlacementAndTheSecondNoMount)
{
    // The s suffix on the literals below keeps their zero bytes, which would otherwise end the
    // string.
    const std::string placement(24, '\0');
    for (const std::string& file :
         {"MB01\1\0\0\0N\1\0\0\0F\0\0\0\0\1\0\0\0\1\0\0\0T"s,
          "MB02\1\0\0\0N\1\0\0\0F"s + placement + "\0\0\0\0\1\0\0\0\1\0\0\0T"s}) {
        const ModelBankContent content = ParseModelBank(AsBytes(file));
        EXPECT_TRUE(content.complete) << file.substr(0, 4);
        EXPECT_THAT(content.entries,
                    ElementsAre(ModelBankEntry{.name = "N", .fileName = "F", .textures = {"T"}}));
    }
}

TEST(ModelBank, SavingLosesNothingButWhatWasRemoved)
{
    const ScratchFolder scratch;
    // The whole entries must load in spite of the four stray bytes after them. The first
    // successful save then sets the damaged file aside.
    const std::string damaged =
        std::string(AsText(EncodeModelBank(OneOfEachType()))) + "\xFF\xFF\xFF\xFF";
    ModelBank bank(scratch.write("bank", damaged));
    EXPECT_EQ(bank.entries, OneOfEachType());

    bank.entries.clear();
    {
        const FullDisk full;
        EXPECT_THROW(bank.save(), FileError);
    }
    EXPECT_EQ(ReadText("bank"), damaged);

    bank.save();
    EXPECT_EQ(ReadText("bank"), "MB03");
    EXPECT_EQ(ReadText("bank.damaged"), damaged);

    ModelBank("unused").save();
    EXPECT_FALSE(IsFile("unused"));
}

} // namespace
} // namespace lumbrix::test
