/*
 * Tests the HTTP client and the menu entries for the update check, the language and the About box.
 * A local HttpServer plays back a raw response, and finish() tells what request reached it, so
 * both ends of an exchange can be checked. Override swaps a setting such as the host or the
 * patience for the length of a scope, while `prompts` answers questions and collects messages in
 * place of real dialogs.
 */
#include "app/http.h"
#include "app/version.h"
#include "data/settings.h"
#include "fixture/window_test.h"
#include "platform/scope_exit.h"
#include "support/games.h"
#include "support/http_server.h"

#include <fmt/format.h>
#include <wx/app.h>
#include <wx/choicdlg.h>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

using AboutMenu = WindowTest;
using Http = WindowTest;

constexpr const char* UpdateError =
    "Update Error: Error retrieving update information.\nPlease try again later.";

TEST_F(Http, GivesOnlyWholeGoodAnswersUpToTheLimit)
{
    const std::string large(100'000, 'x');
    // A body over the limit is cut to its first 50,000 bytes. Without a Content-Length it runs to
    // the end of the connection; with one it must be complete, so 3 bytes of a promised 9 give
    // nothing. A redirect is not followed, and its own body is not passed off as the answer.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {HttpOK("short"), "short"},
        {HttpOK(large), large.substr(0, 50'000)},
        {"HTTP/1.0 200 OK\r\n\r\nuntil the end", "until the end"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\ncut", std::nullopt},
        {"HTTP/1.0 404 Not Found\r\n\r\nsorry", std::nullopt},
        {"HTTP/1.0 301 Moved\r\nLocation: /there\r\n\r\nmoved", std::nullopt},
        {"SSH-2.0\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [response, body] : cases) {
        HttpServer server(response);
        // The space and the line break must arrive percent-encoded, or the text after the break
        // would become a header line of its own.
        EXPECT_EQ(HttpGet("http://" + server.host() + "/a b?c=d\r\nX: y", 50'000), body)
            << response.substr(0, 40);
        // The pattern stops after "%0", so either case of the hex digit that follows will do.
        EXPECT_THAT(server.finish(), AllOf(StartsWith("GET /a%20b?c=d%0"),
                                           HasSubstr("Host: " + server.host() + "\r\n")));
    }

    // Neither address may lead to a request: one asks for another scheme, and the other's port,
    // with four zeros added, is out of range, as 8080 would become 80800000.
    HttpServer server(HttpOK("secret"));
    for (const std::string& address :
         {"https://" + server.host(), "http://" + server.host() + "0000"})
        EXPECT_EQ(HttpGet(address, 10), std::nullopt) << address;
    EXPECT_EQ(server.finish(), "");
}

TEST_F(Http, GivesUpOnASilentOrDrippingServer)
{
    const auto impatient = Override(httpPatience, 300ms);
    const std::string endless(1'000'000, 'x');
    // The first server stays silent for an hour. The others keep sending with pauses far shorter
    // than the patience, so only a limit on the whole exchange can end them.
    const std::pair<std::string, std::chrono::milliseconds> cases[] = {
        {HttpOK("late"), 1h},
        {"HTTP/1.0 200 OK\r\nX: " + endless, 1ms},
        {"HTTP/1.0 200 OK\r\n\r\n" + endless, 1ms},
    };
    for (const auto& [response, pause] : cases) {
        const HttpServer server(response, pause);
        // The size limit equals the endless text, so it is not what stops the transfer early.
        EXPECT_EQ(HttpGet("http://" + server.host(), endless.size()), std::nullopt);
    }
}

TEST_F(AboutMenu, ChecksForAnUpdate)
{
    struct Case {
        std::string response;
        // The answer to the offer of the download page; empty where no question is expected.
        std::optional<bool> download;
        std::vector<std::string> shown;
    };
    // The "%s" would be mangled if the server's text were used as a format string. Even after a
    // yes, a file address or a missing one ends in the error and opens no browser.
    const Case cases[] = {
        {HttpOK("v0.7.0.1 r506\r\nhttp://a.test"),
         {},
         {"Update Check: You have the most up-to-date version."}},
        {HttpOK("v0.8 %s\r\n https://a.test/get\r\n"), true, {"Browser: https://a.test/get"}},
        {HttpOK("v0.8 %s\nhttp://a.test/get"), false, {}},
        {HttpOK("v0.8 %s\nfile:///etc/passwd"), true, {UpdateError}},
        {HttpOK("v0.8 %s"), true, {UpdateError}},
        {"HTTP/1.0 500 Oops\r\n\r\n", {}, {UpdateError}},
    };
    Start();
    for (const auto& [response, download, shown] : cases) {
        HttpServer server(response);
        const auto host = Override(webHost, server.host());
        if (download)
            prompts.answerYes(*download);
        Command(ids::CheckForUpdate);
        EXPECT_EQ(prompts.takeMessages(), shown) << response;
        EXPECT_THAT(server.finish(), StartsWith("GET /svn/trunk/latest.txt "));
    }
    // The line is quoted as it came, with its carriage return.
    const auto question = [](const std::string& line) {
        return "Update Check: The most current version is: " + line +
               "\nWould you like to go to the download page?";
    };
    // Four questions for the four cases with an answer; the up-to-date and the failed check ask
    // nothing.
    EXPECT_THAT(prompts.questions, ElementsAre(question("v0.8 %s\r"), question("v0.8 %s"),
                                               question("v0.8 %s"), question("v0.8 %s")));
}

TEST_F(AboutMenu, TheLanguageDialogStartsOnTheLanguageInUse)
{
    // Two languages, so that a dialog starting on a fixed row cannot pass.
    for (const int language : {3, 6}) {
        home.configure(SampleGameFolder(), fmt::format("[Locale]\nInterfaceID={}\n", language));
        Start();
        // The desktop's own dialog, in which the user presses OK at once.
        SetPrompter(nullptr);
        int shown = -1;
        // Command blocks while the modal dialog is open, so the press on OK has to be queued
        // beforehand.
        wxTheApp->CallAfter([&] {
            wxSingleChoiceDialog* dialog = nullptr;
            EXPECT_TRUE(PumpUntil([&] {
                for (wxWindow* window : wxTopLevelWindows)
                    dialog =
                        dialog != nullptr ? dialog : dynamic_cast<wxSingleChoiceDialog*>(window);
                return dialog != nullptr && dialog->IsModal();
            }));
            // Put back before OK is pressed, so that the message following the choice is
            // collected.
            SetPrompter(&prompts);
            shown = dialog->GetSelection();
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
        });
        Command(ids::Language);
        EXPECT_EQ(shown, language);
        EXPECT_EQ(interfaceID, language);
        // In the language in use.
        EXPECT_THAT(prompts.takeMessages(), SizeIs(1));
        Quit();
    }
}

TEST_F(AboutMenu, NamesNoAddressWithoutAWebHost)
{
    const auto none = Override(webHost, "");
    Start();
    Command(ids::CheckForUpdate);
    Command(ids::About);
    EXPECT_THAT(
        prompts.takeMessages(),
        ElementsAre(UpdateError, AllOf(HasSubstr("Linux 64-bit Edition"), Not(HasSubstr("http")))));
}

} // namespace
} // namespace lumbrix::test
