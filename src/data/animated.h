#pragma once

#include "data/interpolation.h"
#include "data/quaternion.h"
#include "data/track_source.h"
#include "platform/byte_reader.h"

#include <algorithm>
#include <concepts>

namespace lumbrix {

/// The program-wide animation clock in milliseconds, which global sequences run on.
inline std::uint32_t globalTime = 0;

/// A fraction that is stored as 16 bits, 32767 for 1.
constexpr float UnpackFraction(std::int16_t stored)
{
    return static_cast<float>(stored) / 32767;
}

/// A keyframe track with values of type `T`, stored as `D`.
///
/// Keys are most of a model's bytes, and few of them are ever shown. So a track copies none: it
/// decodes them from its `TrackSource`, which must outlive it, when they are asked for.
template <class T, class D = T>
class Animated {
public:
    using Conversion = T (*)(T);

    /// The keys of one animation. Every key has a time.
    class Keys {
    public:
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }

        std::uint32_t time(std::size_t key) const
        {
            return times.empty() ? 0 : ByteReader(times).at<std::uint32_t>(key * TimeSize);
        }
        T value(std::size_t key) const { return decode(key, 0); }
        /// Only hermite and bezier tracks have tangents.
        T in(std::size_t key) const { return decode(key, 1); }
        T out(std::size_t key) const { return decode(key, 2); }

    private:
        friend Animated;

        T decode(std::size_t key, std::size_t part) const
        {
            const T value = unpack(ByteReader(values).at<D>(key * keySize + part * sizeof(D)));
            return conversion ? conversion(value) : value;
        }

        ByteView times, values;
        std::size_t count = 0, keySize = 0;
        Conversion conversion = nullptr;
    };

    Interpolation type = Interpolation::None;
    /// The global sequence, -1 for none.
    int seq = -1;
    /// The number of animations that the track has a list of keys for.
    int sizes = 0;

    /// For a block whose keys all lie in the model file. A damaged block leaves the track empty.
    void init(const AnimationBlock& block, const TrackSource& files)
    {
        const bool usable = files.holds(block);
        type = block.type;
        seq = block.seq;
        sizes = usable ? static_cast<int>(block.nTimes) : 0;
        source = &files;
        timesTable = block.ofsTimes;
        keysTable = block.ofsKeys;
    }

    /// For a block whose keys may lie in the animations' own files.
    void load(const AnimationBlock& block, const TrackSource& files)
    {
        init(block, files);
        useAnimFiles = true;
    }

    /// Converts every value and tangent. A track takes one conversion.
    void applyToKeys(Conversion keyConversion) { conversion = keyConversion; }

    /// The keys stored for `anim`, which may be any number. Those of a global-sequence track are
    /// all stored for animation 0.
    Keys keys(int anim) const
    {
        Keys list;
        if (anim < 0 || anim >= sizes || type < Interpolation::None || type > Interpolation::Bezier)
            return list;
        list.keySize = (type >= Interpolation::Hermite ? 3 : 1) * sizeof(D);
        list.conversion = conversion;
        list.times = source->entries(timesTable, anim, TimeSize, useAnimFiles);
        list.values = source->entries(keysTable, anim, list.keySize, useAnimFiles);
        // A value without any time is a constant.
        list.count = std::min(list.values.size() / list.keySize,
                              std::max<std::size_t>(list.times.size() / TimeSize, 1));
        return list;
    }

    /// The keys that play during `anim`: its own, or those of the global sequence.
    Keys playedKeys(int anim) const { return keys(seq >= 0 ? 0 : anim); }

    bool hasKeys(int anim) const { return !playedKeys(anim).empty(); }

    /// `T{}` where there are no keys.
    T valueAt(int anim, std::uint32_t time) const
    {
        const Keys list = playedKeys(anim);
        if (list.empty())
            return T{};
        if (seq >= 0) {
            if (source->globals[seq] == 0)
                return T{};
            time = globalTime % source->globals[seq];
        }

        const std::size_t last = list.size() - 1;
        if (last > 0 && time >= list.time(last))
            return type == Interpolation::Bezier ? list.out(last) : list.value(last);
        if (last == 0 || time < list.time(0))
            return list.value(0);

        // Whatever the order of the times, this stops in an interval that holds `time`.
        std::size_t key = 0;
        while (list.time(key + 1) <= time)
            ++key;
        const std::uint32_t start = list.time(key);
        const double span = list.time(key + 1) - start;
        return between(list, key, static_cast<float>((time - start) / span));
    }

private:
    static constexpr std::size_t TimeSize = sizeof(std::uint32_t);

    /// Integers are interpolated in floating point.
    using Blended = std::conditional_t<std::integral<T>, double, T>;

    static T unpack(D stored)
    {
        if constexpr (std::same_as<T, D>)
            return stored;
        else if constexpr (std::same_as<D, PackedQuaternion>)
            return UnpackQuaternion(stored);
        else
            return UnpackFraction(stored);
    }

    static T narrow(Blended value)
    {
        if constexpr (std::integral<T>)
            return static_cast<T>(static_cast<std::int64_t>(value));
        else
            return value;
    }

    T between(const Keys& list, std::size_t key, float r) const
    {
        const Blended from = list.value(key), to = list.value(key + 1);
        switch (type) {
        case Interpolation::Linear:
            if constexpr (std::same_as<T, Quaternion>)
                return Slerp(from, to, r);
            else
                return narrow(InterpolateLinear(from, to, r));
        case Interpolation::Hermite:
            return narrow(InterpolateHermite<Blended>(from, to, r, list.in(key), list.out(key)));
        case Interpolation::Bezier:
            return narrow(InterpolateBezier<Blended>(from, to, r, list.in(key), list.out(key)));
        default:
            return narrow(from);
        }
    }

    const TrackSource* source = nullptr;
    std::uint32_t timesTable = 0, keysTable = 0;
    bool useAnimFiles = false;
    Conversion conversion = nullptr;
};

using AnimatedFraction = Animated<float, std::int16_t>;
using AnimatedRotation = Animated<Quaternion, PackedQuaternion>;

} // namespace lumbrix
