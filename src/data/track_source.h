#pragma once

#include "data/animation_block.h"
#include "platform/bytes.h"

namespace lumbrix {

/// What the tracks of one model read from. The bytes are not owned.
struct TrackSource {
    ByteView model;
    /// Per animation, its own file of keys; empty where it has none.
    std::vector<ByteView> animFiles;
    /// The lengths of the global sequences, in milliseconds.
    std::vector<std::uint32_t> globals;

    /// Whether the block agrees with itself, and its tables and global sequence exist.
    bool holds(const AnimationBlock& block) const;

    /// The entries that the table of `SubArray` at `table` gives for an animation; empty when they
    /// do not lie whole in their file.
    ByteView entries(std::uint32_t table, std::size_t anim, std::size_t entrySize,
                     bool useAnimFiles) const;
};

} // namespace lumbrix
