/*
 * Parses the user's skin list and offers its variants to the skin search. An entry is a model
 * name, a number of groups and three texture names for each group, with comment lines skipped
 * throughout. A format error stops the parser and leaves `loaded` false, so `AddUserSkins` then
 * ignores even the entries read before it.
 */
#include "data/user_skins.h"

#include "platform/byte_reader.h"
#include "platform/log.h"
#include "platform/text.h"

#include <algorithm>

namespace lumbrix {
namespace {

// A higher count is logged but still read in full.
constexpr int UsualGroupLimit = 10;

// Between entries a blank line means nothing, but inside one it counts, as an unused texture name
// does.
enum class Blanks { Skip, Keep };

// The lines are views into the parsed text, which must outlive this struct.
struct SkinsText {
    std::vector<std::string_view> lines;
    /// The number of the line that was read last, counted from 1.
    std::size_t lineNumber = 0;
};

/// The next line that is not a comment.
std::optional<std::string_view> ReadSkinsLine(SkinsText& text, Blanks blanks)
{
    while (text.lineNumber < text.lines.size()) {
        // `lineNumber` is the index of the next line until it is raised here; then it is the
        // number of the line just read, ready for messages.
        const std::string_view line = text.lines[text.lineNumber++];
        if (line.empty() ? blanks == Blanks::Keep : !line.starts_with('#'))
            return line;
    }
    return std::nullopt;
}

int ReadGroupCount(SkinsText& text, std::string_view model)
{
    const std::optional<std::string_view> line = ReadSkinsLine(text, Blanks::Keep);
    if (!line)
        throw FormatError(
            fmt::format("unexpected EOF after '{}' (line {})", model, text.lineNumber));

    const int count = LeadingInt(*line);
    if (count < 0)
        throw FormatError(
            fmt::format("negativ number of groups specified in line {}", text.lineNumber));
    if (count > UsualGroupLimit)
        Log("Warning - UserSkins: very large number of groups ({}) specified in line {}", count,
            text.lineNumber);
    return count;
}

// A blank line gives an empty name and keeps its place, so the names after it still reach their
// own texture types.
TextureGroup ReadGroup(SkinsText& text)
{
    std::array<std::string, 3> names;
    for (std::string& name : names) {
        const std::optional<std::string_view> line = ReadSkinsLine(text, Blanks::Keep);
        if (!line)
            throw FormatError(fmt::format("unexpected EOF at line {}", text.lineNumber));
        name = *line;
    }
    return TextureGroup::Of(TextureGroup::CreatureBase, std::move(names));
}

} // namespace

TextureGroup TextureGroup::Of(int base, std::array<std::string, 3> names)
{
    // The names "a", "" and "c" give 2, so `count` is not the index of the last used name plus
    // one.
    const auto used = names.size() - std::ranges::count(names, "");
    return {base, static_cast<int>(used), std::move(names)};
}

UserSkins ParseUserSkins(std::string_view content)
{
    UserSkins skins;
    SkinsText text{SplitLines(content)};
    try {
        while (const std::optional<std::string_view> line = ReadSkinsLine(text, Blanks::Skip)) {
            // Lookups pass names in lower case, so the key must be lowered too.
            const std::string model = ToLower(*line);
            std::set<TextureGroup> groups;
            // A count of 0 is valid and leaves the model with an empty set.
            for (int left = ReadGroupCount(text, model); left > 0; --left)
                groups.insert(ReadGroup(text));
            // The first entry for a model wins; a later one is parsed but dropped.
            skins.groups.try_emplace(model, std::move(groups));
        }
        // Reached only when the text ends between entries.
        skins.loaded = true;
        Log("User skins loaded");
    } catch (const FormatError& error) {
        Log("Error - UserSkins: {}", error.what());
    }
    return skins;
}

void LoadUserSkins(const fs::path& file)
{
    // Cleared before reading, so a file that cannot be opened leaves no skins from an earlier
    // load.
    userSkins = {};
    const std::optional<Bytes> content = ReadFile(file);
    if (!content) {
        Log("Failed to open '{}' while loading user skins", file.string());
        return;
    }
    Log("Loading user skins from '{}'", file.string());
    userSkins = ParseUserSkins(AsText(*content));
}

bool AddUserSkins(std::string_view model, std::set<TextureGroup>& destination)
{
    const auto entry = userSkins.groups.find(model);
    if (!userSkins.loaded || entry == userSkins.groups.end())
        return false;
    // Groups compare by their names alone, so a variant already in `destination` stays and the
    // user's equal one is not added.
    destination.insert(entry->second.begin(), entry->second.end());
    // True even if the entry is empty or adds nothing new.
    return true;
}

} // namespace lumbrix
