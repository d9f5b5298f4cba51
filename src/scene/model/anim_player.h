#pragma once

#include "scene/model/model_parts.h"

namespace lumbrix {

/// Plays a short list of a model's sequences, with one more laid over the upper body and one over
/// the head. Frames are milliseconds. An index that names no sequence is ignored.
class AnimPlayer {
public:
    struct Entry {
        /// 0 on the first entry repeats the whole list without end.
        int loops = 0;
        int animIndex = 0;
    };

    static constexpr int MaxEntries = 4;
    static constexpr std::uint32_t DefaultSecondaryBones = 5;

    /// `sequences` must outlive the player and not be empty.
    explicit AnimPlayer(std::span<const ModelAnimation> sequences);

    /// Makes this the only entry of the list.
    void setAnim(int index, int loops);
    /// Does nothing when the list is full.
    void addAnim(int index, int loops);
    /// Keeps only the first entry.
    void resetList();
    void clear();

    /// From the start of the list.
    void play();
    void stop();
    /// Pauses; a second, unforced call goes over to single steps.
    void pause(bool force = false);

    // Single steps of a sixtieth of the sequence.

    void nextFrame();
    void prevFrame();
    /// The last step, once.
    int takeFrameStep();

    void setFrame(std::uint32_t newFrame) { frame = newFrame; }
    std::uint32_t getFrameCount() const { return anims[animIndex()].length(); }
    /// The sequence of the entry that is playing.
    int animIndex() const { return entries[current].animIndex; }

    /// Returns 1 when an end of the sequence was passed, 0 when not, and -1 when the list is
    /// shorter than the position in it. It is the caller who heeds `paused` and `stepping`.
    int tick(int ms);
    /// Goes on from the end of the sequence.
    void next();
    /// Goes back from the start of the sequence.
    void prev();

    bool paused = false;
    bool stepping = false;
    float speed = 1;
    std::uint32_t frame = 0;

    /// The sequence of the upper body, -1 for none.
    int secondaryAnim = -1;
    std::uint32_t secondaryFrame = 0;
    /// How many of the first key bones make the upper body.
    std::uint32_t secondaryBones = DefaultSecondaryBones;

    /// The sequence of head and jaw, -1 for none.
    int mouthAnim = -1;
    std::uint32_t mouthFrame = 0;
    float mouthSpeed = 1;

    std::array<Entry, MaxEntries> entries;
    int count = 1;
    int current = 0;
    /// Plays left of the current entry.
    int loopCounter = 0;

private:
    bool exists(int index) const;
    int singleStep() const;
    void rewindEntry() { frame = anims[animIndex()].timeStart; }
    void advanceOverlay(int index, std::uint32_t& overlayFrame, std::int64_t step) const;

    std::span<const ModelAnimation> anims;
    int frameStep = 0;
};

} // namespace lumbrix
