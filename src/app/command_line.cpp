/*
 * Turns the arguments into start actions in a single pass, in their order, and skips those it does
 * not know.
 */
#include "app/command_line.h"

#include "platform/text.h"

namespace lumbrix {

std::vector<StartAction> ParseCommandLine(std::span<const std::string> arguments)
{
    using enum StartAction::Kind;
    std::vector<StartAction> actions;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        if (argument == "-m" || argument == "-mo") {
            // The actions found so far are kept: "a.chr -m b.mdx" gives the character alone.
            if (next == arguments.end() || !next->ends_with('2'))
                break;
            actions.push_back({argument == "-m" ? LoadModel : PhotographModel, *next++});
        } else if (EqualsNoCase(AfterLast(argument, '.'), "chr")) {
            actions.push_back({LoadCharacter, argument});
        }
    }
    return actions;
}

} // namespace lumbrix
