/*
 * Checks an animation block against the model's bytes and finds the entries for one animation, in
 * the model or in the animation's own file.
 */
#include "data/track_source.h"

#include "platform/byte_reader.h"

#include <utility>

namespace lumbrix {

bool TrackSource::holds(const AnimationBlock& block) const
{
    const ByteReader file(model);
    // `std::cmp_less` compares by value, so a negative `seq` passes instead of turning into a huge
    // unsigned number.
    return block.nTimes == block.nKeys && std::cmp_less(block.seq, globals.size()) &&
           file.holds<SubArray>(block.ofsTimes, block.nTimes) &&
           file.holds<SubArray>(block.ofsKeys, block.nKeys);
}

// `anim` is not checked against the block's counts here; the caller must keep it below them.
ByteView TrackSource::entries(std::uint32_t table, std::size_t anim, std::size_t entrySize,
                              bool useAnimFiles) const
{
    const auto [count, offset] = ByteReader(model).at<SubArray>(table + anim * sizeof(SubArray));
    // The table itself is read from the model; an offset at or past the end of the animation's
    // file selects the model for the entries too.
    const bool external =
        useAnimFiles && anim < animFiles.size() && offset < animFiles[anim].size();
    const ByteReader file(external ? animFiles[anim] : model);
    const std::size_t size = count * entrySize;
    return file.holds(offset, size) ? file.bytesAt(offset, size) : ByteView();
}

} // namespace lumbrix
