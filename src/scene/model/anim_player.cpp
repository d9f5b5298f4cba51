/*
 * Moves a frame through the sequences of a short list, forwards or backwards, and decides at each
 * end whether to repeat, change entry or stop. tick does the timing and leaves the ends to next
 * and prev, which work on current and loopCounter. The two overlays have frames of their own and
 * simply go round within their sequences.
 */
#include "scene/model/anim_player.h"

#include <utility>

namespace lumbrix {

namespace {

constexpr std::uint32_t StepsPerSequence = 60;

/// The whole milliseconds that pass at a speed, which may be any float.
std::int64_t Elapsed(int ms, float speed)
{
    // Converting a float beyond the range of the integer is undefined, as is converting NaN, hence
    // the limit and the test.
    constexpr float Longest = 1e10f;
    const float scaled = static_cast<float>(ms) * speed;
    return std::isnan(scaled) ? 0
                              : static_cast<std::int64_t>(std::clamp(scaled, -Longest, Longest));
}

} // namespace

AnimPlayer::AnimPlayer(std::span<const ModelAnimation> sequences) : anims(sequences)
{
    rewindEntry();
}

void AnimPlayer::setAnim(int index, int loops)
{
    if (!exists(index))
        return;
    // loopCounter is not touched; play or stop loads it from this entry.
    entries[0] = {loops, index};
    count = 1;
    current = 0;
    rewindEntry();
}

void AnimPlayer::addAnim(int index, int loops)
{
    if (count < MaxEntries && exists(index))
        entries[count++] = {loops, index};
}

void AnimPlayer::resetList()
{
    count = 1;
    // An entry that left the list cannot go on playing.
    if (std::exchange(current, 0) != 0)
        rewindEntry();
}

void AnimPlayer::clear()
{
    paused = true;
    count = current = loopCounter = 0;
    frame = 0;
}

void AnimPlayer::play()
{
    stop();
    // Must follow stop, which sets paused.
    paused = stepping = false;
}

void AnimPlayer::stop()
{
    paused = true;
    current = 0;
    loopCounter = entries[0].loops;
    rewindEntry();
}

void AnimPlayer::pause(bool force)
{
    // Unforced calls go from playing to paused, then to stepping, then to paused again. A forced
    // call ends in paused from any of these.
    stepping = paused && !force;
    paused = !stepping;
}

void AnimPlayer::nextFrame()
{
    frameStep = singleStep();
    frame += frameStep;
}

void AnimPlayer::prevFrame()
{
    // Too near zero for a whole step, so it first goes back to the previous play or entry, whose
    // end becomes the frame.
    if (std::cmp_less(frame, singleStep()))
        prev();
    frameStep = -singleStep();
    // The frame is unsigned; the smaller of the two values keeps it from wrapping below zero.
    frame -= std::min<std::uint32_t>(frame, singleStep());
}

int AnimPlayer::takeFrameStep()
{
    return std::exchange(frameStep, 0);
}

int AnimPlayer::tick(int ms)
{
    if (count < current)
        return -1;

    const std::int64_t step = Elapsed(ms, speed);
    advanceOverlay(mouthAnim, mouthFrame, Elapsed(ms, mouthSpeed));
    advanceOverlay(secondaryAnim, secondaryFrame, step);

    const ModelAnimation& sequence = anims[animIndex()];
    // Signed and wide, so that a backward step past zero shows up as less than timeStart.
    const std::int64_t target = frame + step;
    if (target < sequence.timeStart) {
        prev();
        return 1;
    }
    // Playing backwards begins on the end, and must not be taken for having reached it.
    if (target >= sequence.timeEnd && speed >= 0) {
        next();
        return 1;
    }
    frame = static_cast<std::uint32_t>(target);
    return 0;
}

void AnimPlayer::next()
{
    if (loopCounter > 1) {
        --loopCounter;
    } else if (loopCounter == 0) {
        // The counter stays 0 here, so each entry plays once per round whatever its own loops
        // says.
        current = current + 1 < count ? current + 1 : 0;
    } else if (loopCounter == 1) {
        // With loops of 2 and 1, the first entry plays twice, the second once, and then the player
        // stops.
        if (current + 1 < count)
            loopCounter = entries[++current].loops;
        else
            stop();
    }
    rewindEntry();
}

void AnimPlayer::prev()
{
    if (loopCounter < entries[current].loops) {
        ++loopCounter;
    } else if (current > 0) {
        loopCounter = entries[--current].loops;
    } else {
        stop();
        // Returns early so that the frame stays at the start, where stop has put it.
        return;
    }
    frame = anims[animIndex()].timeEnd;
}

bool AnimPlayer::exists(int index) const
{
    return index >= 0 && std::cmp_less(index, anims.size());
}

int AnimPlayer::singleStep() const
{
    return static_cast<int>(getFrameCount() / StepsPerSequence);
}

void AnimPlayer::advanceOverlay(int index, std::uint32_t& overlayFrame, std::int64_t step) const
{
    if (!exists(index))
        return;
    const std::int64_t start = anims[index].timeStart;
    // At least 1, as a sequence of no length would otherwise divide by zero.
    const std::int64_t length = std::max<std::int64_t>(anims[index].length(), 1);
    const std::int64_t offset = (overlayFrame + step - start) % length;
    // The remainder may be negative. With start 1000, length 500, frame 1100 and step -200 the
    // offset is -100, which wraps to 400 and gives frame 1400.
    overlayFrame = static_cast<std::uint32_t>(start + (offset + length) % length);
}

} // namespace lumbrix
