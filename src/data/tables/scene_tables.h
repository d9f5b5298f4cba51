/*
 * Names the columns of the tables for animations, cinematic cameras, skyboxes and spell effects.
 * The columns are the same in each content version and language, so they are constants.
 * `spellEffectNames` is a separate copy of text from the effects table, and follows a change there
 * only when `LoadSpellEffectNames` is called again.
 */
#pragma once

#include "data/tables/table.h"

namespace lumbrix {

struct AnimationDataDB : IdTable {
    static constexpr TableColumn Name = 1;

    AnimationDataDB() : IdTable("AnimationData") {}
    TableColumn lastColumn() const override { return Name; }

    // The same as `getByID`, so it throws for an unknown id where `nameOf` falls back to a text.
    Record getByAnimID(int id) const { return getByID(id); }

    /// The animation's name, or `unknown` when the table has none for it.
    std::string nameOf(int id, std::string_view unknown = "???") const;
};

struct CinematicCameraDB : IdTable {
    static constexpr TableColumn CamModel = 1;
    static constexpr TableColumn X = 3;
    static constexpr TableColumn Y = 4;
    static constexpr TableColumn Z = 5;
    static constexpr TableColumn Facing = 6;

    CinematicCameraDB() : IdTable("CinematicCamera") {}
    TableColumn lastColumn() const override { return Facing; }

    // The name must match exactly, case included. Each comparison is logged, so a search writes
    // many lines.
    std::optional<Record> findByCamModel(std::string_view name) const;
    Record getByCamModel(std::string_view name) const { return required(findByCamModel(name)); }
};

struct LightSkyboxDB : IdTable {
    static constexpr TableColumn Model = 1;

    LightSkyboxDB() : IdTable("LightSkybox") {}
    TableColumn lastColumn() const override { return Model; }
};

struct SpellVisualEffectNameDB : IdTable {
    static constexpr TableColumn Name = 1;

    SpellVisualEffectNameDB() : IdTable("SpellVisualEffectName") {}
    TableColumn lastColumn() const override { return Name; }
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
