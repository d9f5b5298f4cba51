/*
 * Checks how an animated value is read from the bytes of a model and computed for a given time.
 * TrackFile writes a small file with the tables, times and values of one animation and keeps the
 * block and source that describe it. A test builds one, alters the block or source if needed, and
 * only then reads an Animated from it.
 */
#include "data/animated.h"
#include "platform/byte_writer.h"
#include "platform/scope_exit.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using enum Interpolation;

/// A file that holds the two tables of one animation, then its times and its values.
template <class Stored>
struct TrackFile {
    static constexpr std::uint32_t TimesAt = 2 * sizeof(SubArray);

    TrackFile(Interpolation type, const std::vector<std::uint32_t>& times,
              const std::vector<Stored>& values)
        : block{type, -1, 1, 0, 1, sizeof(SubArray)}
    {
        const std::uint32_t timeCount = times.size();
        // From Hermite on, each key stores three values: the value itself and two tangents.
        const std::uint32_t keyCount = values.size() / (type >= Hermite ? 3 : 1);
        file.write(SubArray{timeCount, TimesAt});
        file.write(SubArray{keyCount, TimesAt + 4 * timeCount});
        file.writeArray(times);
        file.writeArray(values);
        // Only a view of the writer's bytes, so the track file has to outlive its use and later
        // patches show through.
        source.model = file.bytes();
    }

    template <class Value = Stored>
    Animated<Value, Stored> track() const
    {
        Animated<Value, Stored> read;
        read.init(block, source);
        return read;
    }

    AnimationBlock block;
    ByteWriter file;
    TrackSource source;
};

TEST(Animated, InterpolatesByItsType)
{
    // Linear at 150 lies halfway between 10 and 30, so 20, and past the last key the value holds.
    // With times 50, 0, 100, time 60 falls between 0 and 100, giving 6. Without any times the
    // first value counts.
    const struct {
        Interpolation type;
        std::vector<std::uint32_t> times;
        std::vector<float> values;
        std::vector<std::pair<std::uint32_t, float>> expected;
    } cases[] = {
        {Linear, {0, 100, 200}, {0, 10, 30}, {{50, 5}, {150, 20}, {200, 30}, {250, 30}}},
        {None, {0, 100, 200}, {0, 10, 30}, {{99, 0}, {100, 10}}},
        {Hermite, {0, 100}, {2, 16, 8, 4, 50, 60}, {{50, 3 + 2 - 1}, {100, 4}}},
        {Bezier, {0, 100}, {8, 32, 64, 16, 50, 60}, {{50, 1 + 6 + 12 + 8}, {100, 60}}},
        {Bezier, {40}, {7, 1, 2}, {{0, 7}, {90, 7}}},
        {Linear, {}, {}, {{0, 0}}},
        {Linear, {}, {7, 8}, {{50, 7}}},
        {Interpolation{4}, {0}, {7, 7, 7}, {{0, 0}}},
        // Before the first key; equal times; times out of order; fewer values than times.
        {Linear, {100, 200}, {4, 8}, {{0, 4}}},
        {Linear, {0, 100, 100, 200}, {0, 10, 20, 40}, {{100, 20}, {150, 30}}},
        {Linear, {50, 0, 100}, {1, 0, 10}, {{60, 6}}},
        {Linear, {0, 100, 200}, {0, 10}, {{50, 5}, {150, 10}}},
    };
    for (const auto& each : cases) {
        const TrackFile file(each.type, each.times, each.values);
        for (const auto& [time, value] : each.expected)
            EXPECT_FLOAT_EQ(file.track().valueAt(0, time), value) << &each - cases << " @" << time;
    }
}

TEST(Animated, DecodesWhatIsStored)
{
    const TrackFile<std::int16_t> fraction(Linear, {0, 100}, {0, 32767});
    EXPECT_FLOAT_EQ(fraction.track<float>().valueAt(0, 25), 0.25f);

    // Halfway to -5 is -2.5, which loses its fraction towards zero.
    const TrackFile<std::int32_t> whole(Linear, {0, 100}, {0, -5});
    EXPECT_EQ(whole.track().valueAt(0, 50), -2);

    // The stored numbers are shifted: 32767 stands for 0 and -1 for 1. Halfway from no turn to a
    // half turn about x is a quarter turn. Animation 1 has no keys and gives the identity.
    const TrackFile<PackedQuaternion> turn(Linear, {0, 100},
                                           {{32767, 32767, 32767, -1}, {-1, 32767, 32767, 32767}});
    const auto rotation = turn.track<Quaternion>();
    EXPECT_THAT(rotation.valueAt(0, 50), IsNear(Quaternion{0.7071f, 0, 0, 0.7071f}));
    EXPECT_EQ(rotation.valueAt(1, 50), Quaternion());
}

TEST(Animated, ConvertsValuesAndTangents)
{
    const TrackFile<float> file(Hermite, {30}, {1, 2, 3});
    auto track = file.track();
    track.applyToKeys([](float value) { return -value; });

    const auto keys = track.keys(0);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.time(0), 30);
    EXPECT_EQ((Vector3{keys.value(0), keys.in(0), keys.out(0)}), (Vector3{-1, -2, -3}));
}

TEST(Animated, GlobalSequenceRunsOnTheGlobalClock)
{
    // The sequence lasts 1000, so 2500 is 500 into its third round, halfway from 10 to 20. The
    // animation and time passed in do not matter. A sequence of length 0 gives no value to divide
    // by and yields 0.
    const auto clock = Override(globalTime, 2500);
    TrackFile<float> file(Linear, {0, 1000}, {10, 20});
    file.source.globals = {1000, 0};

    file.block.seq = 0;
    EXPECT_TRUE(file.track().hasKeys(7));
    EXPECT_EQ(file.track().valueAt(7, 1), 15);
    file.block.seq = 1;
    EXPECT_EQ(file.track().valueAt(0, 1), 0);
}

TEST(Animated, OnlyLoadLooksIntoAnimationFiles)
{
    TrackFile<float> file(None, {0}, {1});
    const TrackFile<float> animFile(None, {0}, {2});
    file.source.animFiles = {animFile.file.bytes()};
    EXPECT_EQ(file.track().valueAt(0, 0), 1);

    Animated<float> track;
    track.load(file.block, file.source);
    EXPECT_EQ(track.valueAt(0, 0), 2);
    // There is no second load, yet the value changes: a loaded track goes back to its source,
    // which must therefore outlive it. With the times cut off, it falls back to the model's own
    // keys.
    file.source.animFiles = {animFile.file.bytes().first(file.TimesAt)};
    EXPECT_EQ(track.valueAt(0, 0), 1);
}

TEST(Animated, DamageLeavesItWithoutKeys)
{
    using File = TrackFile<float>;
    // Some numbers are chosen to wrap in 32 bits: 0xFFFFFFFC plus 8 is 4, and 0x40000001 values of
    // 4 bytes also come to 4. A bounds check in 32 bits would let both through.
    const std::function<void(File&)> damages[] = {
        [](File& f) { f.block.nTimes = 2; },
        [](File& f) { f.block.nTimes = f.block.nKeys = 0xFFFFFFFF; },
        [](File& f) { f.block.ofsKeys = 0xFFFFFFFC; },
        [](File& f) { f.block.seq = 0; },
        [](File& f) {
            f.file.patch(f.block.ofsKeys, SubArray{0x40000001, 0});
        },
        [](File& f) { f.source.model = f.source.model.first(f.file.size() - 1); },
    };
    for (const auto& damage : damages) {
        File file(Linear, {0, 100}, {5, 6});
        damage(file);
        EXPECT_FALSE(file.track().hasKeys(0)) << &damage - damages;
        EXPECT_EQ(file.track().valueAt(0, 50), 0) << &damage - damages;
    }
}

} // namespace
} // namespace lumbrix::test
