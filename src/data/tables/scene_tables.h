#pragma once

#include "data/tables/table.h"

namespace lumbrix {

struct AnimationDataDB : IdTable {
    static constexpr Column Name = 1;

    AnimationDataDB() : IdTable("AnimationData") {}
    Column lastColumn() const override { return Name; }

    Record getByAnimID(int id) const { return getByID(id); }

    /// The animation's name, or `unknown` when the table has none for it.
    std::string nameOf(int id, std::string_view unknown = "???") const;
};

struct CinematicCameraDB : IdTable {
    static constexpr Column CamModel = 1;
    static constexpr Column X = 3;
    static constexpr Column Y = 4;
    static constexpr Column Z = 5;
    static constexpr Column Facing = 6;

    CinematicCameraDB() : IdTable("CinematicCamera") {}
    Column lastColumn() const override { return Facing; }

    std::optional<Record> findByCamModel(std::string_view name) const;
    Record getByCamModel(std::string_view name) const { return required(findByCamModel(name)); }
};

struct LightSkyboxDB : IdTable {
    static constexpr Column Model = 1;

    LightSkyboxDB() : IdTable("LightSkybox") {}
    Column lastColumn() const override { return Model; }
};

struct SpellVisualEffectNameDB : IdTable {
    static constexpr Column Name = 1;

    SpellVisualEffectNameDB() : IdTable("SpellVisualEffectName") {}
    Column lastColumn() const override { return Name; }
};

inline AnimationDataDB animdb;
inline CinematicCameraDB camcinemadb;
inline LightSkyboxDB skyboxdb;
inline SpellVisualEffectNameDB spelleffectsdb;

/// In byte order.
inline std::vector<std::string> spellEffectNames;

/// Fills `spellEffectNames` from `spelleffectsdb`.
void LoadSpellEffectNames();

} // namespace lumbrix
