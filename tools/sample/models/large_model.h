#pragma once

#include "sample/archive_writer.h"

namespace lumbrix::sample {

inline constexpr const char* LargeModel = "Creature\\Anemone\\Anemone.m2";

/// By default as large as the game's most elaborate characters.
struct ModelSize {
    int triangles = 21'000; ///< at most 21,845
    int bones = 200;        ///< from 10 to 250, in tens
    int animations = 150;
    int keys = 30; ///< of each bone in each animation; at least 2
};

/// The files of `LargeModel` and its texture, for benchmarks: a ring of waving arms, each a geoset
/// with ten bones.
Files BuildLargeModel(const ModelSize& size = {});

} // namespace lumbrix::sample
