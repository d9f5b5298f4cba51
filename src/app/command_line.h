#pragma once

#include <span>
#include <string>
#include <vector>

namespace lumbrix {

struct StartAction {
    enum class Kind { LoadModel, PhotographModel, LoadCharacter };

    Kind kind;
    std::string fileName;

    bool operator==(const StartAction&) const = default;
};

/// What the arguments after the program's name ask for: "-m MODEL", "-mo MODEL" and character
/// files. Nothing is read after a MODEL that does not end in "2".
std::vector<StartAction> ParseCommandLine(std::span<const std::string> arguments);

} // namespace lumbrix
