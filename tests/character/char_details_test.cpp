/*
 * Checks the plain data of a character: which inventory types fit a slot, how a guild tabard's
 * design turns into texture names, and how equipment is written to a file and read back. The file
 * tests compare the exact text as well as the values, so a layout changed in the same way for
 * saving and loading still fails. They start from Dressed and Design, whose numbers differ from
 * each other so that swapped fields show.
 */
#include "character/char_details.h"
#include "platform/output_file.h"
#include "support/disk.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

// The file holds these in another order: background, border, border colour, icon, icon colour.
constexpr TabardDetails Design{
    .icon = 107, .iconColor = 2, .border = 3, .borderColor = 15, .background = 5};

// Fills the first slot and the last two, so an item lost or shifted anywhere between them is
// noticed.
CharDetails Dressed()
{
    CharDetails details{1, 2, 3, 4, 5, 6};
    details.race = 7;
    details.gender = 1;
    details.equipment[CharSlot::Head] = 11;
    details.equipment[CharSlot::Tabard] = GuildTabardItem;
    details.equipment[CharSlot::Quiver] = 12;
    return details;
}

TEST(CharSlots, TakeTheirInventoryTypes)
{
    // One row for each slot, indexed by the slot's number. Types 13 and 17 fit both hands.
    const std::vector<std::vector<int>> expected{{1},
                                                 {2},
                                                 {3},
                                                 {8},
                                                 {6},
                                                 {4},
                                                 {7},
                                                 {5, 20},
                                                 {9},
                                                 {10},
                                                 {13, 17, 21, 25, 26},
                                                 {13, 14, 15, 17, 22, 23},
                                                 {16},
                                                 {19},
                                                 {18}};
    for (const CharSlot slot : AllSlots) {
        std::vector<int> taken;
        for (int type = 1; type < 30; ++type) {
            if (IsItemForSlot(type, slot))
                taken.push_back(type);
        }
        EXPECT_EQ(taken, expected[static_cast<int>(slot)]);
        // Type 0 fits every slot.
        EXPECT_TRUE(IsItemForSlot(0, slot));
    }
}

TEST(TabardDesign, NamesItsTexturesAndLimitsTheLaterBordersColours)
{
    // Numbers are padded to two digits but not cut, so colour 2 becomes 02 and icon 107 stays.
    EXPECT_EQ(Design.getIconTex(CharRegion::TorsoUpper),
              "textures\\GuildEmblems\\Emblem_107_02_TU_U.blp");
    EXPECT_EQ(Design.getBorderTex(CharRegion::TorsoLower),
              "textures\\GuildEmblems\\Border_03_15_TL_U.blp");
    EXPECT_EQ(Design.getBackgroundTex(CharRegion::LegUpper),
              "textures\\GuildEmblems\\Background_05_TL_U.blp");

    TabardDetails design = Design;
    // Border 5 allows colours up to 16, so 15 stays. Border 6 allows only up to 3, and 15 then
    // goes back to 0, not to 3.
    design.setBorder(5);
    EXPECT_THAT((std::array{design.borderColor, design.highestBorderColor()}), ElementsAre(15, 16));
    design.setBorder(6);
    EXPECT_THAT((std::array{design.borderColor, design.highestBorderColor()}), ElementsAre(0, 3));
}

TEST(EquipmentFile, HoldsTheDesignOnlyWithTheGuildTabard)
{
    const ScratchFolder folder;
    CharDetails details = Dressed();
    // Race and gender, the six looks, then the items of the first thirteen slots, one to a line.
    const std::string start = "7 1\n1 2 3 4 5 6\n11\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    details.saveEquipment("a.eq", Design);
    EXPECT_EQ(ReadText("a.eq"), start + "5976\n12\n5 3 15 107 2\n");

    // Race and gender must match the file's, or the looks would not be taken and the load would
    // return false.
    CharDetails loaded{.race = 7, .gender = 1};
    TabardDetails design;
    EXPECT_TRUE(loaded.loadEquipment("a.eq", design));
    EXPECT_EQ(loaded, details);
    EXPECT_EQ(design, Design);

    details.equipment[CharSlot::Tabard] = 13;
    details.saveEquipment("a.eq", Design);
    EXPECT_EQ(ReadText("a.eq"), start + "13\n12\n");
    // A design line after any other tabard is left unread.
    loaded.loadEquipment(folder.write("b.eq", start + "13\n12\n1 1 1 1 1\n"), design);
    EXPECT_EQ(design, Design);
}

TEST(EquipmentFile, GivesAnotherKindItsItemsAndNeverEmptiesASlot)
{
    const ScratchFolder folder;
    // Any white space separates, and what is no number ends the file.
    for (const std::string kind : {"8 1", "7 0"}) {
        CharDetails details = Dressed();
        TabardDetails design = Design;
        EXPECT_FALSE(details.loadEquipment(
            folder.write("a.eq", kind + "\r\n9 9 9\t9 9 9\r\n0 21 -4 22 x 23"), design));

        // The kind differs, so the looks stay and the nines are dropped, but items are still
        // taken. 0 leaves the head its 11, 21 goes to the neck, -4 is passed over, 22 goes to the
        // boots, and x ends the reading before 23.
        CharDetails expected = Dressed();
        expected.equipment[CharSlot::Neck] = 21;
        expected.equipment[CharSlot::Boots] = 22;
        EXPECT_EQ(details, expected);
        EXPECT_EQ(design, Design);
    }
}

TEST(EquipmentFile, ReportsWhatCannotBeReadOrWritten)
{
    const ScratchFolder folder;
    CharDetails details = Dressed();
    TabardDetails design;
    EXPECT_THROW(details.loadEquipment("missing.eq", design), std::runtime_error);

    const fs::path file = folder.write("a.eq", "earlier");
    {
        // Lives only in this block, so that the disk is usable again when the file is read below.
        const FullDisk full;
        EXPECT_THROW(details.saveEquipment(file, design), FileError);
    }
    // A failed save must leave the earlier file as it was.
    EXPECT_EQ(ReadText(file), "earlier");
}

} // namespace
} // namespace lumbrix::test
