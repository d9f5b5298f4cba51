#pragma once

#include "platform/bytes.h"

#include <array>

namespace lumbrix::fuzz {

enum class Format { Records, Text };

/// A reader of outside bytes, together with what the program does with its result.
struct Target {
    const char* name;
    Format format;
    /// Sound inputs to start from. Needs a `Workbench`.
    std::vector<Bytes> (*seeds)();
    /// Call it through `Workbench::run`. Returns whether the input went all the way. A refusal is
    /// no fault; a crash, a hang, a GL error and an exception are.
    bool (*run)(ByteView input);
};

extern const Target ModelTarget, TextureTarget, WorldObjectTarget, TileTarget;
extern const Target TableTarget, ListsTarget, SkinsTarget;
extern const Target CharacterTarget, EquipmentTarget, BankTarget, ProfileTarget, LightingTarget;
extern const Target ArchiveTarget, ArchiveContentTarget, ArchiveUnitTarget;

inline constexpr std::array Targets{
    &ModelTarget,   &TextureTarget,  &WorldObjectTarget, &TileTarget,           &TableTarget,
    &ListsTarget,   &SkinsTarget,    &CharacterTarget,   &EquipmentTarget,      &BankTarget,
    &ProfileTarget, &LightingTarget, &ArchiveTarget,     &ArchiveContentTarget, &ArchiveUnitTarget};

} // namespace lumbrix::fuzz
