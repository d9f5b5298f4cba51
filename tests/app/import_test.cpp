/*
 * Follows a character import from the typed address to the dressed model. The first tests take the
 * two text steps alone: turning an address into a request and reading the page into a figure and
 * its items. The import tests then give the real command against a local server, and expect that a
 * page which cannot be used leaves the character as it was.
 */
#include "app/http.h"
#include "app/profile_page.h"
#include "data/tables/character_tables.h"
#include "fixture/window_test.h"
#include "panes/character/charcontrol.h"
#include "platform/scope_exit.h"
#include "sample/models/names.h"
#include "scene/attachment.h"
#include "scene/model/model.h"
#include "support/http_server.h"

#include <fmt/core.h>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;
using enum CharSlot;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;

std::string Page(const std::string& character, const std::string& items = {})
{
    // The extra elements make the parser find its own by name and not by position.
    return "<page><other/><characterInfo><character " + character +
           "/><characterTab><talents/><items>" + items +
           "</items></characterTab></characterInfo></page>";
}

TEST(ProfileAddress, BecomesARequestThatNothingCanBreakOutOf)
{
    // The scheme and outer blanks go, `n` becomes `cn`, and other parameters are dropped. Finished
    // escapes such as %C3 stay, but a lone % becomes %25. Line breaks are escaped, so that they
    // cannot end the request line. Without both a realm in `r` and a name there is no request.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {" https://a.test:81/p.xml?r=Vale&n=Bo\n", "a.test:81/p.xml?r=Vale&cn=Bo"},
        {"a.test/en/p?r=Old Vale&cn=J\xC3\xB6&gn=Guild", "a.test/en/p?r=Old%20Vale&cn=J%C3%B6"},
        {"http://a.test/p?r=Old+Vale&cn=J%C3%B6%", "a.test/p?r=Old+Vale&cn=J%C3%B6%25"},
        {"http://a\r\n/p\n?r=\r\n&cn=B\r\nX: y", "a%0D%0A/p%0A?r=%0D%0A&cn=B%0D%0AX%3A%20y"},
        {"http://a.test/p?r=Vale", std::nullopt},
        {"http://a.test/p?cn=Bo", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, location] : cases)
        EXPECT_EQ(ProfileLocation(address), location) << address;
}

TEST(ProfilePage, GivesOnlyWhatACharacterCanTake)
{
    std::string items = "<item/><gem id='1' slot='0'/>";
    // Slot -1 gets id 99 and slot 19 gets id 119. Slots -1, 3, 10 to 13 and 17 to 19 must vanish
    // from the result.
    for (int slot = -1; slot < 20; ++slot)
        items += fmt::format("<item id='{}' slot='{}'/>", 100 + slot, slot);
    // The race is missing and becomes 1; the gender is not exactly a known word and becomes male.
    // The item without attributes reads as id 0 in slot 0, hence the first pair.
    const Profile profile = ParseProfilePage(Page(R"(gender='..\..\Female')", items)).value();
    EXPECT_EQ(profile.figure.value().race, 1);
    EXPECT_EQ(profile.figure.value().gender, Male);
    EXPECT_THAT(profile.items,
                ElementsAre(Pair(Head, 0), Pair(Head, 100), Pair(Neck, 101), Pair(Shoulder, 102),
                            Pair(Chest, 104), Pair(Belt, 105), Pair(Legs, 106), Pair(Boots, 107),
                            Pair(Bracers, 108), Pair(Gloves, 109), Pair(Cape, 114),
                            Pair(RightHand, 115), Pair(LeftHand, 116)));

    std::string deep;
    // Each tag adds three bytes, so the page ends below the size limit and has to be refused for
    // its nesting.
    while (deep.size() < LargestProfilePage - 3)
        deep += "<a>";
    for (const std::string& page : {deep, Page("").substr(0, 50), std::string("<page/>"),
                                    std::string("<html><characterInfo/></html>"), std::string()})
        EXPECT_FALSE(ParseProfilePage(page)) << page.substr(0, 50);
}

class Import : public WindowTest {
protected:
    /// Returns the request that the server got.
    std::string From(HttpServer&& server)
    {
        // The address is queued first, because the command asks for it at once.
        prompts.type("http://" + server.host() + "/sheet.xml?r=Old Vale&n=J\xC3\xB6");
        Command(ids::ImportCharacter);
        return server.finish();
    }
};

TEST_F(Import, DressesTheCharacterOfThePageOrChangesNothing)
{
    home.write("temp.xml", "the user's own");
    Start();
    const std::string items = fmt::format("<item id='{}' slot='4'/><item id='{}' slot='15'/>",
                                          sample::item::Robe, sample::item::Staff);
    EXPECT_THAT(From(HttpServer(HttpOK(Page("raceId='1' gender='Female'", items)))),
                AllOf(StartsWith("GET /sheet.xml?r=Old%20Vale&cn=J%C3%B6 HTTP"),
                      HasSubstr("\r\nUser-Agent: Mozilla/5.0 ("),
                      HasSubstr("\r\nAccept: text/xml,")));
    const Character& character = theCharControl->character;
    EXPECT_EQ(model().name, sample::FemaleModel);
    EXPECT_EQ(character.cd.equipment[Chest], sample::item::Robe);
    // Only the staff is attached to the model; the robe is not.
    EXPECT_EQ(character.charAtt()->children().size(), 1);
    EXPECT_EQ(ReadText("temp.xml"), "the user's own");

    const CharDetails imported = character.cd;
    From(HttpServer(HttpOK(Page("raceId='99'", "<item id='0' slot='4'/>"))));
    From(HttpServer(HttpOK("no XML")));
    // The old patience is put back however the test ends; the exchange in the capture sets the
    // short one at once.
    const ScopeExit restore(
        [patience = std::exchange(httpPatience, 300ms)] { httpPatience = patience; });
    // The server holds back its answer for an hour, so the import has to give up after 300 ms.
    From(HttpServer(HttpOK(Page("")), 1h));
    EXPECT_EQ(model().name, sample::FemaleModel);
    EXPECT_EQ(character.cd, imported);
}

} // namespace
} // namespace lumbrix::test
