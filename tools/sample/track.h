#pragma once

// Keyframe tracks for `M2`.

#include "data/animation_block.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lumbrix::sample {

template <class T>
struct Key {
    std::uint32_t time = 0;
    T value{};
    T in{}, out{}; ///< for hermite and bezier tracks
};

/// Without keys by default. `track = value` holds that value through every sequence;
/// `track.keys(0, {{0, a}, {1000, b}})` moves it in one.
template <class T>
struct Track {
    Track() = default;
    Track(T value) : type(Interpolation::None), constant(value) {}

    Track& keys(std::size_t sequence, std::vector<Key<T>> keys,
                Interpolation interpolation = Interpolation::Linear)
    {
        if (sequences.size() <= sequence)
            sequences.resize(sequence + 1);
        sequences[sequence] = std::move(keys);
        type = interpolation;
        return *this;
    }

    /// Runs on the clock of one of `M2::globalSequences`, whichever sequence plays.
    Track& globalKeys(int clock, std::vector<Key<T>> list,
                      Interpolation interpolation = Interpolation::Linear)
    {
        globalSequence = clock;
        return keys(0, std::move(list), interpolation);
    }

    Interpolation type = Interpolation::None;
    int globalSequence = -1;
    std::vector<std::vector<Key<T>>> sequences;
    std::optional<T> constant; ///< for each sequence that has no keys
};

} // namespace lumbrix::sample
