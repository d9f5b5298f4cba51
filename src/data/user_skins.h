#pragma once

#include "platform/files.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace lumbrix {

/// One variant of a model's replaceable textures.
struct TextureGroup {
    // The values of `base`.
    static constexpr int ItemBase = 2;
    static constexpr int CreatureBase = 11;

    /// The replaceable-texture type that the first name fills; the others fill the next two.
    int base = 0;
    /// How many of the names are not empty.
    int count = 0;
    std::array<std::string, 3> tex;

    static TextureGroup Of(int base, std::array<std::string, 3> names);

    bool operator<(const TextureGroup& other) const { return tex < other.tex; }
};

/// The variants that the user lists in Skins.txt.
struct UserSkins {
    /// By the model's archive name in lower case.
    std::map<std::string, std::set<TextureGroup>, std::less<>> groups;
    /// False unless the whole file was read without an error.
    bool loaded = false;
};

inline UserSkins userSkins;

/// Errors are logged.
UserSkins ParseUserSkins(std::string_view content);
void LoadUserSkins(const fs::path& file);

/// Adds the user's variants of a model, which is named in lower case; false when it has no entry.
bool AddUserSkins(std::string_view model, std::set<TextureGroup>& destination);

} // namespace lumbrix
