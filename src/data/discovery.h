#pragma once

// Finding the game and its archives on this machine.

#include "platform/files.h"

#include <functional>
#include <string>

namespace lumbrix {

/// What the search may have to ask or tell the user. The texts come untranslated; by default every
/// question is cancelled.
struct StartupQuestions {
    /// Returns the index of the choice, or -1 when cancelled.
    std::function<int(const char* message, const char* caption,
                      const std::vector<std::string>& choices)>
        choose = [](auto&&...) { return -1; };

    /// Returns the empty path when cancelled.
    std::function<fs::path(const char* message, const fs::path& start)> chooseFolder =
        [](auto&&...) { return fs::path(); };

    std::function<void(const char* message, const char* caption)> showError = [](auto&&...) {};
};

/// Sets `gamePath`: from the registry, the usual place, or the user's answer.
void FindGameFolder(const StartupQuestions& ask);

/// Fills an empty `archivePaths` from `gamePath`; may set `languageID` and `useAlternate`.
void DiscoverArchives(const StartupQuestions& ask);

} // namespace lumbrix
