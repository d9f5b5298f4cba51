// The dressing rules, on tables alone.

#include "attire_tables.h"
#include "character/attire.h"
#include "character/races.h"
#include "support/games.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using namespace tailor;
using enum CharSlot;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Pair;
using Group = GeosetGroup;

/// "<layer> <region> <file without its folder>" from the bottom up, from that layer on.
std::vector<std::string> LayersOf(const Attire& attire, int lowest = 0)
{
    std::vector<std::string> texts;
    for (const auto& [name, region, layer] : attire.body.layers()) {
        if (layer >= lowest) {
            // A name without a folder or an extension stays whole, because find then gives npos
            // and substr takes everything. "Tan" is such a name.
            const std::string file = AfterLast(name, '\\');
            texts.push_back(fmt::format("{} {} {}", layer, static_cast<int>(region),
                                        file.substr(0, file.find('.'))));
        }
    }
    return texts;
}

/// The items that have layers, from the skin outwards.
std::string OrderOf(const Attire& attire)
{
    std::string order;
    // Changes only at layers of 10 and above, since the test for 10 comes first and skips the
    // exchange below it.
    int previous = 0;
    for (const auto& [name, region, layer] : attire.body.layers()) {
        const std::string file = AfterLast(name, '\\');
        // A name is added when the layer number changes, so an item with several pieces on one
        // layer counts once. Two items on the same layer in a row would show as the first alone.
        // The pieces are numbered 15 to 22, so cutting at the first 1 or 2 turns "Vest15" into
        // "Vest"; an item with either digit in its name would be cut short.
        if (layer >= 10 && layer != std::exchange(previous, layer))
            order += (order.empty() ? "" : " ") + file.substr(0, file.find_first_of("12"));
    }
    return order;
}

// The result follows the order of the groups asked for, not their order in the attire.
std::vector<int> Choices(const Attire& attire, std::initializer_list<Group> groups)
{
    std::vector<int> choices;
    for (const Group group : groups)
        choices.push_back(attire.geosetChoice[group]);
    return choices;
}

std::vector<int> FacialChoices(const Attire& attire)
{
    return Choices(attire, {Group::Facial1, Group::Facial2, Group::Facial3});
}

// Holds a game with the tailor's tables and one character, cd. A test changes cd and calls
// player() or npc() again, as both work out the attire anew from its present state.
class AttireTest : public testing::Test {
protected:
    explicit AttireTest(int contentVersion = LatestContent) : game(AddTables, contentVersion) {}

    // The five numbers are the guild tabard's design: icon 1 in colour 2, border 3 in colour 4,
    // background 5. They come back in names such as Emblem_01_02 and Border_03_04.
    Attire player() const { return PlayerAttire(cd, {1, 2, 3, 4, 5}); }

    /// In the displays of the same items.
    Attire npc(const std::string& baked = "") const
    {
        // Works on a copy, so cd keeps item ids for the next player().
        CharDetails details = cd;
        // An npc wears displays, not items: Cuffs, item 7, becomes 107. Zero has to stay zero, or
        // each empty slot would ask for display 100.
        for (int& id : details.equipment)
            id += id != 0 ? DisplayOffset : 0;
        // Throws where NpcAttire gives nothing, as it does for an unknown race; such a test has to
        // call NpcAttire itself.
        return NpcAttire(details, baked).value();
    }

    // Declared before the log, so the game is built first and destroyed last.
    TinyGame game;
    LogCapture log;
    // The first six numbers pick records that AddRace adds: skin colour 1, face 2, hair colour 3,
    // hair style 4, facial hair 5 and facial colour 6.
    CharDetails cd{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, Human};
};

// Runs its tests once for each supported content version, with the tables laid out for that
// version.
class AttireOfContent : public AttireTest, public testing::WithParamInterface<int> {
protected:
    AttireOfContent() : AttireTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(, AttireOfContent, testing::ValuesIn(SupportedContent),
                         testing::PrintToStringParamName());

TEST_P(AttireOfContent, BareBodyOfAPlayerAndAnNpc)
{
    // Each text starts with the layer number: skin on 0, underwear and face on 1, facial hair on
    // 2, scalp on 3.
    std::vector<std::string> layers{"0 0 Tan",   "1 8 Briefs", "1 6 Top",   "1 5 Mouth", "1 4 Eyes",
                                    "2 5 Beard", "2 4 Brows",  "3 5 Nape4", "3 4 Crown4"};
    EXPECT_EQ(LayersOf(player()), layers);
    // Drops the two scalp layers, which an npc does not get.
    layers.resize(7);
    EXPECT_EQ(LayersOf(npc()), layers);
    EXPECT_THAT(LayersOf(npc("Baked")), ElementsAre("0 0 Baked"));

    // A baked texture replaces the body's layers only; hair, fur and geosets are the same for all
    // three.
    for (const Attire& attire : {player(), npc(), npc("Baked")}) {
        EXPECT_THAT(attire.textures,
                    ElementsAre(Pair(TextureType::Hair, "Hair4"), Pair(TextureType::Fur, "Fur")));
        EXPECT_THAT(attire.geosetChoice,
                    ElementsAreArray({1, 7, 8, 9, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    }
    EXPECT_EQ(log.text, "");

    // Without underwear the face moves up to second place, right after the skin.
    cd.showFacialHair = cd.showUnderwear = cd.showEars = false;
    for (const Attire& attire : {player(), npc()}) {
        EXPECT_EQ(LayersOf(attire)[1], "1 5 Mouth");
        EXPECT_THAT(FacialChoices(attire), ElementsAre(1, 1, 1));
        // An id is a hundred times the group plus the choice, so 702 is choice 2 of group 7.
        // Hiding the ears moves that group from 2 to 1.
        EXPECT_EQ(attire.shows(701), true);
        EXPECT_EQ(attire.shows(702), false);
    }
    // Facial hair is still switched off here, but this race's record has another kind than
    // Human's, so its geosets stay.
    cd.race = Tusked;
    EXPECT_THAT(FacialChoices(player()), ElementsAre(7, 8, 9));
}

TEST_P(AttireOfContent, GoblinsAndFemaleWorgenChangeWithTheLatest)
{
    // Goblins and female worgen are built differently before the latest content, so each
    // expectation below has two values.
    const bool latest = GetParam() == LatestContent;
    TakeRaceAndGender(cd, "Character\\Goblin\\Male\\GoblinMale.m2");
    EXPECT_EQ(cd.useNPC, !latest);
    EXPECT_EQ(LayersOf(player()).size(), latest ? 9 : 3);
    EXPECT_EQ(player().textures.contains(TextureType::CreatureSkin1), !latest);
    EXPECT_FALSE(npc().textures.contains(TextureType::CreatureSkin1));

    // The folder in front and the capitals must not keep the race and gender from being
    // recognised.
    TakeRaceAndGender(cd, "Alternate\\Character\\WORGEN\\FEMALE\\WorgenFemale.m2");
    CountVariants(cd);
    // The hair table has six rows for five styles, 0 to 4, as style 2 has two. The latest count
    // does not come from those rows.
    EXPECT_EQ(cd.hairStyleCount, latest ? 21 : 5);
    const Attire worgen = player();
    if (!latest) {
        EXPECT_EQ(LayersOf(worgen).size(), 9);
        return;
    }
    // The worgen's own files share a layer number with the common textures but are added after
    // them, which puts them on top.
    EXPECT_THAT(LayersOf(worgen),
                ElementsAre("0 0 Tan", "0 0 WorgenFemaleSkin00_01", "1 8 Briefs", "1 6 Top",
                            "1 5 Mouth", "1 4 Eyes", "1 6 WorgenFemaleNakedTorsoSkin00_01",
                            "1 4 WorgenFemaleFaceUpper02_01", "2 5 Beard", "2 4 Brows", "3 5 Nape4",
                            "3 4 Crown4"));
    EXPECT_THAT(worgen.ownTextures,
                ElementsAre(Pair(2, HasSubstr("Hair00_03")), Pair(4, HasSubstr("_Extra"))));
    // The table gives style 4 geoset 3, yet 5 is shown and 3 is hidden, so here the choice is not
    // read from that row.
    EXPECT_EQ(worgen.shows(5), true);
    EXPECT_EQ(worgen.shows(3), false);
}

TEST_F(AttireTest, HairStylesChooseGeosetsTexturesAndScalp)
{
    // The geosets are those shown among ids 1 to 4. Player and npc must agree on them, but may
    // take their hair texture from different styles.
    struct Case {
        int style;
        bool showHair;
        std::vector<int> geosets;
        const char* playersHair;
        const char* npcsHair;
        std::vector<std::string> scalp;
    };
    // Style 0 has geoset 0, which shows id 1 and leaves out the scalp. Style 2 has two rows and
    // shows both 3 and 4. Hiding the hair of style 4 changes the geoset to 1 but leaves its
    // textures and scalp alone.
    for (const Case& expected :
         std::vector<Case>{{0, true, {1}, "Hair0", "Hair0", {}},
                           {2, true, {3, 4}, "Hair0", "Hair1", {"3 5 Nape0", "3 4 Crown0"}},
                           {4, true, {3}, "Hair4", "Hair4", {"3 5 Nape4", "3 4 Crown4"}},
                           {4, false, {1}, "Hair4", "Hair4", {"3 5 Nape4", "3 4 Crown4"}}}) {
        SCOPED_TRACE(expected.style);
        cd.hairStyle = expected.style;
        cd.showHair = expected.showHair;
        for (const Attire& attire : {player(), npc()}) {
            std::vector<int> shown{1, 2, 3, 4};
            // Also checks that all four ids are known, because value() throws for one that is not.
            std::erase_if(shown, [&](int id) { return !attire.shows(id).value(); });
            EXPECT_EQ(shown, expected.geosets);
        }
        EXPECT_EQ(player().textures.at(TextureType::Hair), expected.playersHair);
        EXPECT_EQ(npc().textures.at(TextureType::Hair), expected.npcsHair);
        EXPECT_EQ(LayersOf(player(), 3), expected.scalp);
    }
    // No answer differs from hidden. Hair geosets end at 4 in the tables, 100 and 1800 have no
    // choice after their group, and 1901 lies past the last group, 18.
    for (const int id : {0, 5, 100, 1800, 1901})
        EXPECT_EQ(player().shows(id), std::nullopt) << id;
}

TEST_F(AttireTest, AMissingRecordCostsOnlyItsOwnStep)
{
    // No skin, underwear, face or facial hair record has 40, so a player keeps just the scalp,
    // which depends on hair alone.
    cd.skinColor = cd.facialHair = 40;
    EXPECT_THAT(LayersOf(player()), ElementsAre("3 5 Nape4", "3 4 Crown4"));
    EXPECT_THAT(FacialChoices(player()), ElementsAre(0, 0, 0));
    EXPECT_THAT(log.text, testing::ContainsRegex("DBC face Error: player_attire.cpp : line #[0-9]+ "
                                                 ": CharControl::RefreshModel\n"));

    // Unlike the player, an npc falls back to skin colour 0.
    EXPECT_THAT(LayersOf(npc()), ElementsAre("0 0 Pale"));
    EXPECT_THAT(log.text, HasSubstr("RefreshNPCModel\n\tAttempting to use character base colour."));

    // There is neither an item 999 nor a display 1099. The bracers must still be drawn after the
    // chest has failed.
    cd.equipment[Chest] = 999;
    cd.equipment[Bracers] = Cuffs;
    EXPECT_EQ(OrderOf(player()), "Cuffs");
    EXPECT_EQ(OrderOf(npc()), "Cuffs");
    EXPECT_THAT(log.text, HasSubstr("Assertion robe Error"));

    cd.race = 40;
    // Without a race there is no attire at all, even with a baked texture.
    EXPECT_FALSE(NpcAttire(cd, "Baked"));
}

class EquippedTest : public AttireTest {
protected:
    EquippedTest()
    {
        // Listed in the order of the slots, from Head to Quiver; the zeros are empty slots.
        cd.equipment = {Hat,   0,         0, Shoes, Sash,  Vest,    Trousers, Mail,
                        Cuffs, Gauntlets, 0, 0,     Cloak, Colours, 0};
    }

    static std::vector<int> ItemChoices(const Attire& attire)
    {
        return Choices(attire, {Group::Gloves, Group::Boots, Group::Sleeves, Group::Legs,
                                Group::Tabard, Group::Robe, Group::Cape});
    }
};

TEST_F(EquippedTest, EachSlotCoversItsRegions)
{
    for (const Attire& attire : {player(), npc()}) {
        // Each item has all eight pieces, so this list shows which regions a slot may cover. Shoes
        // lie over the trousers on region 9, and hat and cloak add no layer.
        EXPECT_THAT(LayersOf(attire, 10),
                    ElementsAre("10 1 Vest15", "10 2 Vest16", "10 6 Vest18", "10 7 Vest19",
                                "14 8 Trousers20", "14 9 Trousers21", "15 9 Shoes21",
                                "15 10 Shoes22", "16 1 Mail15", "16 2 Mail16", "16 6 Mail18",
                                "16 7 Mail19", "17 6 Colours18", "17 7 Colours19", "18 7 Sash19",
                                "18 8 Sash20", "19 2 Cuffs16", "20 3 Gauntlets17",
                                "20 2 Gauntlets16"));
        // A choice is the display's geoset plus one: gloves 1 + 1, boots 1 + 2, legs 1 + 3, cape 1
        // + 5. Sleeves are 0 although Mail has geoset 4, because the gauntlets bring a geoset of
        // their own.
        EXPECT_THAT(ItemChoices(attire), ElementsAre(2, 3, 0, 4, 2, 1, 6));
        EXPECT_EQ(attire.textures.at(TextureType::Cape), "Item\\ObjectComponents\\Cape\\Cloak.blp");
    }

    cd.equipment = {};
    cd.equipment[Boots] = Shoes;
    cd.equipment[Tabard] = GuildTabardItem;
    // With the feet shown, the shoes lose their piece on region 10 but keep the one on the lower
    // leg.
    cd.showFeet = true;
    EXPECT_THAT(LayersOf(player(), 10),
                ElementsAre("15 9 Shoes21", "17 6 Background_05_TU_U", "17 7 Background_05_TL_U",
                            "17 6 Emblem_01_02_TU_U", "17 7 Emblem_01_02_TL_U",
                            "17 6 Border_03_04_TU_U", "17 7 Border_03_04_TL_U"));
}

TEST_F(EquippedTest, ASkirtChangesTheOrderAndHidesBootsAndTabard)
{
    // The changes are made to the full armour; the choices are in the order of ItemChoices.
    struct Case {
        std::map<CharSlot, int> changes;
        const char* order;
        std::vector<int> choices;
    };
    // Kept so that each case starts from the same armour and not from the changes of the case
    // before.
    const Equipment armour = cd.equipment;
    // With a skirt the robe group is 2 and boots and tabard are 0, though their layers stay. Mitts
    // have no geoset, so the sleeves show: 1 + 2 for Robe, 1 + 4 for Mail. Mitts also go beneath a
    // robe, where Gauntlets go over it.
    for (const Case& expected :
         std::vector<Case>{{{{Chest, Robe}},
                            "Vest Shoes Trousers Cuffs Robe Gauntlets Colours Sash",
                            {2, 0, 0, 4, 0, 2, 6}},
                           {{{Chest, Robe}, {Gloves, Mitts}},
                            "Vest Shoes Trousers Cuffs Mitts Robe Colours Sash",
                            {1, 0, 3, 4, 0, 2, 6}},
                           {{{Chest, SkirtedMail}},
                            "Vest Shoes Trousers Cuffs SkirtedMail Gauntlets Colours Sash",
                            {2, 0, 0, 4, 0, 2, 6}},
                           {{{Legs, Kilt}},
                            "Vest Shoes Kilt Cuffs Mail Gauntlets Colours Sash",
                            {2, 0, 0, 1, 0, 2, 6}},
                           {{{Gloves, Mitts}},
                            "Vest Trousers Shoes Mail Colours Sash Cuffs Mitts",
                            {1, 3, 5, 4, 2, 1, 6}},
                           // A skirt that comes before the legs leaves them out.
                           {{{Shirt, Nightshirt}},
                            "Nightshirt Shoes Mail Colours Sash Cuffs Gauntlets",
                            {2, 0, 0, 1, 0, 2, 6}},
                           {{{Head, SkirtedHat}},
                            "Vest Shoes Mail Colours Sash Cuffs Gauntlets",
                            {2, 0, 0, 1, 0, 2, 6}}}) {
        cd.equipment = armour;
        for (const auto& [slot, item] : expected.changes)
            cd.equipment[slot] = item;
        for (const Attire& attire : {player(), npc()}) {
            EXPECT_EQ(OrderOf(attire), expected.order);
            EXPECT_EQ(ItemChoices(attire), expected.choices) << expected.order;
        }
    }
}

TEST_F(AttireTest, OnlyAPlayersRobeIsKnownByItsType)
{
    // The bare body has no layer on the lower leg, so what is counted comes from the chest item.
    const auto onLegs = [](const Attire& attire) {
        return std::ranges::count(attire.body.layers(), CharRegion::LegLower,
                                  &CharTextureComponent::region);
    };
    // SkirtedMail has a skirt in its display, which both can see. ShortRobe has only its inventory
    // type, and an npc, given nothing but the display, cannot know it.
    for (const auto& [item, ofPlayer, ofNpc] :
         {std::tuple{Mail, 0, 0}, {SkirtedMail, 1, 1}, {ShortRobe, 1, 0}}) {
        cd.equipment[Chest] = item;
        EXPECT_EQ(onLegs(player()), ofPlayer) << item;
        EXPECT_EQ(onLegs(npc()), ofNpc) << item;
    }
}

} // namespace
} // namespace lumbrix::test
