/*
 * Writes a model, its view and one animation file into memory field by field, runs `ReadModel` and
 * `ReadModelView` on the bytes, and compares what comes back with the numbers put in. `Laying`
 * hands out room behind a fixed header and stores counts and offsets, `LaidOutModel` and
 * `LaidOutView` fill the records with it, and the Expect functions state the results after the
 * reader's conversions. The two sides share no constants, so a number changed in a layout must
 * also be changed in its expectation. The view is read after the model, because its passes are
 * resolved through the model's lookup tables.
 */
#include "scene/model/model_data.h"
#include "scene/model/model_view.h"
#include "support/layout.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

// A model, its view and an animation file laid out by hand at the byte offsets of their formats,
// read through the real readers. Every field that a reader uses holds a value of its own, so that
// a record whose fields are exchanged or misplaced reads a different model.

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

// The digits of the second name are the id and sub-id of the second sequence, 21 and 2, padded to
// four and two places. If those fields change in the sequence table, this name must follow, or the
// reader asks for another file and bone 2 loses its keys.
const std::string ModelName = "Test\\Thing.m2", AnimName = "Test\\Thing0021-02.anim";

/// Where a track's keys lie: for one of `anims` animations, the others have none.
struct KeysOf {
    // Stored in the first two bytes of the block; 1 is read back as `Interpolation::Linear`.
    std::int16_t type = 1;
    // Index of a global sequence, with -1 for a track that follows the animations. The scale of
    // the second bone sets 1 to show that the field is read.
    std::int16_t seq = -1;
    // `anims` sizes both tables of sub-arrays and `anim` picks the entry that is filled, so `anim`
    // must be less than `anims`; otherwise the entry would be written past the room reserved for
    // its table.
    std::uint32_t anims = 1, anim = 0;
    // The number of times is also the number of keys, whatever the number of components in a key.
    std::vector<std::uint32_t> times{0};
};

/// A file filled from the front: each table and list where `reserve` puts it.
class Laying {
public:
    // `start` must lie behind the fields that are written at fixed offsets, since nothing keeps a
    // later table from overlapping them. A multiple of 4 keeps each reserved block aligned; the
    // layouts here start at 336, 16 and 48.
    explicit Laying(std::uint32_t start) : end(start) {}

    // Returns the offset of the new block from the start of the file. Sizes are rounded up to 4
    // bytes: a name of 6 characters takes 8, so the next table is still aligned.
    std::uint32_t reserve(std::size_t bytes)
    {
        const std::uint32_t at = end;
        end += (bytes + 3) / 4 * 4;
        // Writing the last byte makes the file reach the end of the block even when the caller
        // fills just its first records. With no bytes reserved, `end - 1` would be the last byte
        // of the block before, and the zero would overwrite it.
        if (bytes > 0)
            file.put(end - 1, std::uint8_t{0});
        return at;
    }

    /// Room for `count` records of `size` bytes, entered as the pair at `pair`.
    std::uint32_t table(std::size_t pair, std::uint32_t count, std::size_t size)
    {
        // The room is reserved before any record is filled, so a caller can lay out further lists
        // while it writes the records, without moving them.
        const std::uint32_t at = reserve(count * size);
        file.put(pair, count).put(pair + 4, at);
        return at;
    }

    // Writes the values packed, each with the size of `T`, and returns where they begin without
    // entering that offset anywhere. It serves callers that store a count of their own, such as
    // the colour keys of the particles.
    template <class T>
    std::uint32_t list(const std::vector<T>& values)
    {
        const std::uint32_t at = reserve(values.size() * sizeof(T));
        for (std::size_t i = 0; i < values.size(); ++i)
            file.put(at + i * sizeof(T), values[i]);
        return at;
    }

    /// A list of entries of `perEntry` values each, entered as the pair at `pair`.
    template <class T>
    void list(std::size_t pair, const std::vector<T>& values, std::size_t perEntry = 1)
    {
        // The stored count is of entries, not values: 75 floats with 3 to an entry are entered as
        // 25. The division drops a remainder, so the values should fill whole entries.
        const auto count = static_cast<std::uint32_t>(values.size() / perEntry);
        file.put(pair, count).put(pair + 4, list(values));
    }

    // Stores the vector in the file's own axis order. The readers turn most vectors from (x, y, z)
    // to (x, z, -y), which is why the expectations differ from the numbers passed here.
    Laying& put(std::size_t at, Vector3 v)
    {
        file.put(at, v.x).put(at + 4, v.y).put(at + 8, v.z);
        return *this;
    }

    // The type of the argument decides how many bytes are written, which is why the calls spell
    // out types such as `std::uint16_t{12}`; a plain `12` would take four bytes and run over the
    // next field.
    template <class T>
    Laying& put(std::size_t at, T value)
    {
        file.put(at, value);
        return *this;
    }

    /// A track block at `at` with a key at each time, `values` holding the keys one after the
    /// other. Its tables of sub-arrays stay in this file; the times and keys go into `entries`.
    template <class T>
    Laying& track(std::size_t at, const KeysOf& keys, const std::vector<T>& values,
                  Laying* entries = nullptr)
    {
        // Offsets stored in the tables count from the start of the file that holds the entries, so
        // they come from `into`, while the tables themselves are always reserved here.
        Laying& into = entries ? *entries : *this;
        // Each table has 8 bytes per animation, a count and an offset. Those of the animations
        // without keys are left unwritten.
        const std::uint32_t timeTable = reserve(8 * keys.anims), keyTable = reserve(8 * keys.anims);
        // Both tables take this count, as a key is one whole value: six floats at two times are
        // two vectors, and four shorts at one time are one quaternion.
        const auto count = static_cast<std::uint32_t>(keys.times.size());
        file.put(timeTable + 8 * keys.anim, count)
            .put(timeTable + 8 * keys.anim + 4, into.list(keys.times));
        file.put(keyTable + 8 * keys.anim, count)
            .put(keyTable + 8 * keys.anim + 4, into.list(values));
        // The block is 20 bytes: type at 0, global sequence at 2, then the count and offset of the
        // time table at 4 and 8 and of the key table at 12 and 16. Neighbouring tracks in a record
        // therefore lie 20 bytes apart.
        file.put(at, keys.type).put(at + 2, keys.seq);
        file.put(at + 4, keys.anims)
            .put(at + 8, timeTable)
            .put(at + 12, keys.anims)
            .put(at + 16, keyTable);
        return *this;
    }

    /// A plain track of one key at time 0.
    Laying& track(std::size_t at, Vector3 value)
    {
        // `float` is named because a braced list gives nothing to deduce `T` from. The three
        // components make a single key, as the default `KeysOf` has one time.
        return track<float>(at, {}, {value.x, value.y, value.z});
    }
    // For keys of one number, stored with the width of `T`. A `Vector3` goes to the overload above
    // instead, since a function that is not a template is preferred on an equal match.
    template <class T>
    Laying& track(std::size_t at, T value)
    {
        return track(at, {}, std::vector<T>{value});
    }

    // Open to the tests so that they can pass its bytes to the readers.
    Layout file;

private:
    // Offset of the next free byte. It only grows, so blocks handed out earlier are not reused.
    std::uint32_t end;
};

// The overloads of `Distance` let `HasKeys` compare any key type used here against one tolerance.
float Distance(float a, float b)
{
    return std::abs(a - b);
}
float Distance(Vector3 a, Vector3 b)
{
    return (a - b).length();
}
// The largest difference of a component. A quaternion and its negative stand for the same rotation
// but count as different here, so the signs that the reader produces are checked too.
float Distance(Quaternion a, Quaternion b)
{
    return std::max(
        {std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
}
// Integers must match exactly: any difference counts as 1, far above the tolerance of 1e-4.
template <std::integral T>
float Distance(T a, T b)
{
    return a == b ? 0.0f : 1.0f;
}

/// The track's keys for `anim` are these (time, value), the values within 1e-4.
template <class T, class D>
testing::AssertionResult HasKeys(const Animated<T, D>& track, int anim,
                                 const std::vector<std::pair<std::uint32_t, T>>& expected)
{
    const auto keys = track.keys(anim);
    // Starting from the comparison of sizes keeps the loop from indexing `expected` past its end,
    // because elements are compared only while `same` holds.
    bool same = keys.size() == expected.size();
    std::string read;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Collected for each key, even after a mismatch, so that a failure shows the whole track
        // as it was read.
        read += fmt::format(" {}:{}", keys.time(k), testing::PrintToString(keys.value(k)));
        if (same)
            same = keys.time(k) == expected[k].first &&
                   Distance(keys.value(k), expected[k].second) <= 1e-4f;
    }
    return same ? testing::AssertionSuccess() : testing::AssertionFailure() << "keys" << read;
}

// Checks that animation 0 has exactly one key and that it lies at time 0, which is what the short
// forms of `Laying::track` write. A second key fails the check even if the first is right.
template <class T, class D>
testing::AssertionResult HasKey(const Animated<T, D>& track, T value)
{
    return HasKeys(track, 0, {{0, value}});
}

// Lets a colour be compared as a `Vector3`; the caller checks `w`, the opacity, on its own.
Vector3 WithoutW(Vector4 v)
{
    return {v.x, v.y, v.z};
}

/// A fraction stored in 16 bits.
constexpr float Fraction(int stored)
{
    // 32767 gives 1 and -32767 gives -1, while 16384 gives about 0.500015, so expectations use
    // this function instead of a rounded 0.5.
    return stored / 32767.0f;
}

/// `values` followed by `fill` up to `count` entries.
template <class T>
std::vector<T> Padded(std::vector<T> values, std::size_t count, T fill)
{
    // `count` is the final length, not the number of entries added. A list longer than `count`
    // would be cut short.
    values.resize(count, fill);
    return values;
}

/// Every record that the reader knows, in the layouts of `version`, whose particle records take
/// `stride` bytes. No two tables have the same number of entries, and the entries beyond the first
/// few are zero or, in lookups, such that a shorter read shows. The second sequence has its keys in
/// `anim`.
struct LaidOutModel {
    // The model's tables start behind the name, which takes 11 bytes from 320. In the animation
    // file the times land at 16 and the keys at 24; the same offsets in the model file fall inside
    // its header, so looking them up in the wrong file gives other values.
    explicit LaidOutModel(std::uint32_t version, std::size_t stride) : model(336), anim(16)
    {
        layHeaderAndSequences(version);
        layBonesAndGeometry();
        layPassTables();
        layAttachmentsLightsAndCamera();
        layEmitters(stride);
    }

    // Can be called repeatedly: `opened` is cleared first and then holds the names requested
    // during the last read, in order. Any name but `AnimName` gets an empty view, as for a file
    // that is not there.
    ModelData read()
    {
        opened.clear();
        return ReadModel(ModelName, model.file.bytes(), [this](const std::string& name) {
            opened.push_back(name);
            return name == AnimName ? ByteView(anim.file.bytes()) : ByteView();
        });
    }

    // `anim` receives just the times and keys of the third bone's translation; the tables that
    // point to them are in `model`.
    Laying model, anim;
    std::vector<std::string> opened;

private:
    void layHeaderAndSequences(std::uint32_t version)
    {
        // The name is entered as 11 bytes at 320, its 10 characters and the closing zero. The 13
        // at 0x044 is the number of views, a bare count with no table behind it.
        model.put(0x000, std::string_view("MD20"))
            .put(0x004, version)
            .put(0x008, std::uint32_t{11})
            .put(0x00C, std::uint32_t{320})
            .put(0x044, std::uint32_t{13})
            .put(320, std::string_view("Test\\Thing"));
        model.list<std::uint32_t>(0x014, Padded<std::uint32_t>({1000, 2500}, 16, 0));

        const std::uint32_t sequences = model.table(0x01C, 3, 64);
        // The id 12 and sub-id 3 also form the name of the animation file requested for this
        // sequence. The 0x5555 fills the two bytes after the probability, so that reading 32 bits
        // there would not give 7000.
        model.put(sequences + 0, std::uint16_t{12})
            .put(sequences + 2, std::uint16_t{3})
            .put(sequences + 4, std::uint32_t{1200})
            .put(sequences + 8, 1.5f)
            .put(sequences + 12, std::uint32_t{0x20})
            .put(sequences + 16, std::int16_t{7000})
            .put(sequences + 18, std::uint16_t{0x5555})
            .put(sequences + 20, std::uint32_t{40})
            .put(sequences + 24, std::uint32_t{60})
            .put(sequences + 28, std::uint32_t{150})
            .put(sequences + 32, Vector3{-1, -2, -3})
            .put(sequences + 44, Vector3{4, 5, 6})
            .put(sequences + 56, 7.5f)
            .put(sequences + 60, std::int16_t{1})
            .put(sequences + 62, std::int16_t{-1});
        // Id 21 and sub-id 2 lead to `AnimName`. The third record is left empty, yet it still
        // counts as a sequence and makes the reader ask for a file numbered 0000-00.
        model.put(sequences + 64, std::uint16_t{21})
            .put(sequences + 66, std::uint16_t{2})
            .put(sequences + 68, std::uint32_t{800});
        model.list<std::int16_t>(0x024, Padded<std::int16_t>({-1, 1, 0, 2}, 18, -1));
    }

    void layBonesAndGeometry()
    {
        const std::uint32_t bones = model.table(0x02C, 12, 88);
        // The first three bones form a chain, with parents -1, 0 and 1, so each parent comes
        // before its child.
        model.put(bones + 0, std::int32_t{26})
            .put(bones + 8, std::int16_t{-1})
            .put(bones + 10, std::uint16_t{0x0101})
            .put(bones + 12, std::uint32_t{0x0A0B0C0D})
            .put(bones + 76, Vector3{1, 2, 3});
        // The three tracks differ in shape on purpose: translation has keys in animation 1 of 2,
        // rotation in animation 0 of 2, and scale has a single table entry tied to global sequence
        // 1. Taking one block for another changes the keys that are found.
        const std::uint32_t bone1 = bones + 88;
        model.put(bone1 + 0, std::int32_t{6})
            .put(bone1 + 4, std::uint32_t{0x8})
            .put(bone1 + 8, std::int16_t{0})
            .put(bone1 + 10, std::uint16_t{3})
            .put(bone1 + 12, std::uint32_t{4})
            .track<float>(bone1 + 16, {.anims = 2, .anim = 1, .times = {0, 100}},
                          {1, 2, 3, 4, 5, 6})
            .track<std::int16_t>(bone1 + 36, {.anims = 2}, {-24576, -16384, -8192, 16383})
            .track<float>(bone1 + 56, {.seq = 1, .times = {0, 50}}, {2, 3, 4, 5, 6, 7})
            .put(bone1 + 76, Vector3{7, 8, 9});
        // Passing `&anim` puts the times and keys into the other file. They are entered for
        // animation 1 because that is the sequence whose file `read` supplies. The flag 0x200,
        // unlike the 0x8 of the bone before, must not make a billboard.
        const std::uint32_t bone2 = bones + 2 * 88;
        model.put(bone2 + 0, std::int32_t{-1})
            .put(bone2 + 4, std::uint32_t{0x200})
            .put(bone2 + 8, std::int16_t{1})
            .put(bone2 + 10, std::uint16_t{5})
            .track<float>(bone2 + 16, {.anims = 2, .anim = 1, .times = {0, 300}},
                          {10, 20, 30, 40, 50, 60}, &anim);
        model.list<std::int16_t>(0x034, Padded<std::int16_t>({2, 0, 1, 7}, 19, 3));

        // In a 48-byte vertex the weights and bone indices are four bytes each, lowest byte first:
        // 0x000037C8 holds 200, 55, 0, 0. The two 9.0 values of the first vertex follow its
        // texture coordinates and would show up if the wrong pair were read.
        const std::uint32_t vertices = model.table(0x03C, 14, 48);
        model.put(vertices + 0, Vector3{1, 2, 2})
            .put(vertices + 12, std::uint32_t{0x000037C8}) // weights 200, 55
            .put(vertices + 16, std::uint32_t{0x00000201}) // bones 1, 2
            .put(vertices + 20, Vector3{0, 0.6f, 0.8f})
            .put(vertices + 32, 0.25f)
            .put(vertices + 36, 0.75f)
            .put(vertices + 40, 9.0f)
            .put(vertices + 44, 9.0f);
        // The position has length 7 against 3 for the first vertex, so this one decides the
        // model's radius. The normal has length 2 to show that the reader normalises it.
        model.put(vertices + 48, Vector3{2, 3, 6})
            .put(vertices + 60, std::uint32_t{0x1F204080}) // weights 128, 64, 32, 31
            .put(vertices + 64, std::uint32_t{0x01020100}) // bones 0, 1, 2, 1
            .put(vertices + 68, Vector3{0, 0, -2})
            .put(vertices + 80, 0.5f)
            .put(vertices + 84, 0.125f);

        // The triangle list is entered by index, 24 of them, while the vertices below are entered
        // by vector, 75 floats as 25.
        model.list<std::uint16_t>(0x0D8, Padded<std::uint16_t>({2, 0, 1, 3, 1, 0}, 24, 0));
        model.list<float>(0x0E0, Padded<float>({1, 2, 3, 4, 5, 6}, 75, 0), 3);
    }

    void layPassTables()
    {
        // A colour record is two track blocks, colour at 0 and opacity at 20. The second opacity
        // is negative to check that the 16 bits are read with their sign.
        const std::uint32_t colors = model.table(0x048, 8, 40);
        model.track(colors + 0, Vector3{0.5f, 0.25f, 0.125f})
            .track(colors + 20, std::int16_t{16384})
            .track(colors + 40, Vector3{1, 2, 3})
            .track(colors + 60, std::int16_t{-32767});

        // A record holds type, flags, and the length and offset of the name, the length including
        // the closing zero. The last two values of the next group, at 32 and 48, are the types of
        // the third and fourth records.
        const std::uint32_t textures = model.table(0x050, 4, 16);
        model.put(textures + 0, std::uint32_t{0})
            .put(textures + 4, std::uint32_t{0x2})
            .put(textures + 8, std::uint32_t{6})
            .put(textures + 12, model.list<char>({'A', '.', 'b', 'l', 'p', 0}));
        model.put(textures + 16, std::uint32_t{2})
            .put(textures + 20, std::uint32_t{0x1})
            .put(textures + 32, std::uint32_t{12})
            .put(textures + 48, std::uint32_t{13});

        const std::uint32_t transparency = model.table(0x058, 9, 20);
        model.track(transparency, std::int16_t{8192}).track(transparency + 20, std::int16_t{24576});

        // Each record is three track blocks: translation, rotation and scale, at 0, 20 and 40. The
        // offsets from 60 on belong to the second record.
        const std::uint32_t texAnims = model.table(0x060, 10, 60);
        model.track(texAnims + 0, Vector3{0.5f, 0, 0})
            .track(texAnims + 20, Vector3{0, 0, 90})
            .track(texAnims + 40, Vector3{2, 2, 1})
            .track(texAnims + 60, Vector3{0, 0.25f, 0})
            .track(texAnims + 80, Vector3{0, 0, 45})
            .track(texAnims + 100, Vector3{1, 3, 1});

        // Render flags: flags and blend mode.
        model.list<std::uint16_t>(0x070, Padded<std::uint16_t>({0x5, 1, 0x18, 4}, 30, 0), 2);
        // The four lookups have 20, 21, 22 and 23 entries, so two of them exchanged differ in
        // length as well as in content. The view's texture units reach their textures,
        // transparencies and animations through these tables.
        model.list<std::int16_t>(0x080, Padded<std::int16_t>({1, 0, 3}, 20, -1));
        model.list<std::int16_t>(0x088, Padded<std::int16_t>({5, -1, 9}, 21, 0));
        model.list<std::int16_t>(0x090, Padded<std::int16_t>({0, -1, 1}, 22, -1));
        model.list<std::int16_t>(0x098, Padded<std::int16_t>({-1, 0, 1, 1}, 23, -1));
    }

    void layAttachmentsLightsAndCamera()
    {
        const std::uint32_t attachments = model.table(0x0F0, 7, 40);
        // 0x7777 fills the two bytes behind the bone index, so a reader taking 32 bits for the
        // bone would not get 2.
        model.put(attachments + 0, std::uint32_t{11})
            .put(attachments + 4, std::uint16_t{2})
            .put(attachments + 6, std::uint16_t{0x7777})
            .put(attachments + 8, Vector3{1, 2, 3});
        model.put(attachments + 40, std::uint32_t{1})
            .put(attachments + 44, std::uint16_t{1})
            .put(attachments + 48, Vector3{4, 5, 6});
        model.list<std::int16_t>(0x0F8, Padded<std::int16_t>({1, -1, 6, 0}, 26, 5));

        // The count 4 and offset 0x1000 are compared as plain numbers; no event times are laid out
        // for them.
        const std::uint32_t events = model.table(0x100, 1, 36);
        model.put(events + 0, std::string_view("$BTH"))
            .put(events + 4, std::int32_t{0x1234})
            .put(events + 8, std::int32_t{2})
            .put(events + 12, Vector3{1, 2, 3})
            .put(events + 24, std::int16_t{3})
            .put(events + 26, std::int16_t{1})
            .put(events + 28, std::uint32_t{4})
            .put(events + 32, std::uint32_t{0x1000});

        // Seven track blocks follow the position, from 16 to the end of the record: 16 + 7 * 20 =
        // 156.
        const std::uint32_t lights = model.table(0x108, 6, 156);
        model.put(lights + 0, std::int16_t{1})
            .put(lights + 2, std::int16_t{2})
            .put(lights + 4, Vector3{1, 2, 3})
            .track(lights + 16, Vector3{0.1f, 0.2f, 0.3f})
            .track(lights + 36, 0.4f)
            .track(lights + 56, Vector3{0.5f, 0.6f, 0.7f})
            .track(lights + 76, 0.8f)
            .track(lights + 96, 1.5f)
            .track(lights + 116, 2.5f)
            .track(lights + 136, std::int32_t{1});

        // Position and target are each a track followed by a fixed vector, at 16 and 36 and at 48
        // and 68. The same bytes are written for both versions, although the expectation accepts a
        // camera for 264 alone.
        const std::uint32_t cameras = model.table(0x110, 17, 100);
        model.put(cameras + 0, std::uint32_t{5})
            .put(cameras + 4, 0.75f)
            .put(cameras + 8, 500.0f)
            .put(cameras + 12, 0.5f)
            .track(cameras + 16, Vector3{1, 2, 3})
            .put(cameras + 36, Vector3{4, 5, 6})
            .track(cameras + 48, Vector3{7, 8, 9})
            .put(cameras + 68, Vector3{10, 11, 12})
            .track(cameras + 80, 0.3f);
    }

    void layEmitters(std::size_t stride)
    {
        const std::uint32_t ribbons = model.table(0x120, 5, 176);
        // The texture is not stored in the record but in a list of its own, entered at 20 and 24.
        // The 8 at 116 and 0.25 at 120 are read back as a segment length of 0.25 and a total of 8
        // * 0.25 = 2.
        model.put(ribbons + 0, std::int32_t{77})
            .put(ribbons + 4, std::int32_t{1})
            .put(ribbons + 8, Vector3{1, 2, 3})
            .put(ribbons + 20, std::uint32_t{1})
            .put(ribbons + 24, model.list<std::int32_t>({1}))
            .track(ribbons + 36, Vector3{0.1f, 0.2f, 0.3f})
            .track(ribbons + 56, std::int16_t{16384})
            .track(ribbons + 76, 0.6f)
            .track(ribbons + 96, 0.7f)
            .put(ribbons + 116, 8.0f)
            .put(ribbons + 120, 0.25f);

        // `stride` must be at least 476, the end of the last track written: 456 + 20. A larger one
        // leaves a gap before the second record.
        const std::uint32_t particles = model.table(0x128, 2, stride);
        model.put(particles + 0, std::int32_t{99})
            .put(particles + 4, std::int32_t{0x1011})
            .put(particles + 8, Vector3{1, 2, 3})
            .put(particles + 20, std::int16_t{2})
            .put(particles + 22, std::int16_t{1})
            .put(particles + 40, std::uint8_t{4})
            .put(particles + 41, std::uint8_t{2})
            .put(particles + 44, std::uint8_t{1})
            .put(particles + 48, std::int16_t{3})
            .put(particles + 50, std::int16_t{2});
        // Listed one by one because the steps are not even: two of the blocks, at 152 and 176, are
        // followed by four more bytes, so 52 + 20 * param would go wrong from the seventh on.
        constexpr std::array<std::size_t, 10> ParamBlocks{52,  72,  92,  112, 132,
                                                          152, 176, 200, 220, 240};
        // Gives the parameters the values 10 to 19 in order, so that any two exchanged blocks are
        // noticed.
        for (std::size_t param = 0; param < ParamBlocks.size(); ++param)
            model.track(particles + ParamBlocks[param], 10.0f + param);
        // The counts are written by hand because they count keys: three colours from nine floats,
        // three opacities from three shorts and three sizes from six floats. The 9s are the second
        // number of each size pair and must not reach the result.
        model.put(particles + 268, std::uint32_t{3})
            .put(particles + 272, model.list<float>({255, 0, 51, 102, 153, 204, 0, 255, 255}))
            .put(particles + 284, std::uint32_t{3})
            .put(particles + 288, model.list<std::int16_t>({32767, 16384, 0}))
            .put(particles + 300, std::uint32_t{3})
            .put(particles + 304, model.list<float>({1, 9, 2, 9, 3, 9}))
            .put(particles + 360, 2.0f)
            .put(particles + 364, 3.0f)
            .put(particles + 368, 4.0f)
            .put(particles + 372, 0.5f)
            .put(particles + 384, 1.25f)
            .track(particles + 456, std::uint16_t{1});
        // Placed by `stride`, so a reader that steps by the wrong record size misses these values.
        // Its flags are expected to give a billboard, those of the first emitter not.
        model.put(particles + stride + 4, std::int32_t{0x19})
            .put(particles + stride + 8, Vector3{4, 5, 6})
            .put(particles + stride + 20, std::int16_t{1})
            .put(particles + stride + 41, std::uint8_t{1});
    }
};

void ExpectSequencesAndBones(const ModelData& model)
{
    EXPECT_EQ(std::pair(model.header.nViews, model.header.nCameras), std::pair(13u, 17u));
    EXPECT_EQ(model.source->globals, Padded<std::uint32_t>({1000, 2500}, 16, 0));

    // A failed ASSERT leaves only this function, before the records are indexed; the other groups
    // are still checked by `ExpectLaidOut`.
    ASSERT_EQ(model.anims.size(), 3);
    const ModelAnimation& walk = model.anims[0];
    EXPECT_EQ(walk.animID, 12);
    EXPECT_EQ(walk.timeEnd, 1200);
    EXPECT_EQ(walk.moveSpeed, 1.5f);
    EXPECT_EQ(walk.flags, 0x20);
    EXPECT_EQ(walk.probability, 7000);
    EXPECT_EQ(std::tuple(walk.d1, walk.d2, walk.playSpeed), std::tuple(40u, 60u, 150u));
    EXPECT_EQ(walk.boxA, (Vector3{-1, -2, -3}));
    EXPECT_EQ(walk.boxB, (Vector3{4, 5, 6}));
    EXPECT_EQ(walk.rad, 7.5f);
    EXPECT_EQ(walk.NextAnimation, 1);
    EXPECT_EQ(walk.Index, -1);
    EXPECT_EQ(std::pair(model.anims[1].animID, model.anims[1].timeEnd), std::pair(21u, 800u));
    EXPECT_EQ(model.animLookup, Padded<std::int16_t>({-1, 1, 0, 2}, 18, -1));

    ASSERT_EQ(model.bones.size(), 12);
    const Bone& root = model.bones[0];
    EXPECT_EQ(root.boneDef.keyboneid, KeyBone::Root);
    EXPECT_EQ(root.boneDef.geoid, 0x0101);
    EXPECT_EQ(root.boneDef.unknown, 0x0A0B0C0D);
    EXPECT_EQ(root.parent, -1);
    // The file's (1, 2, 3) comes back as (x, z, -y), which is (1, 3, -2). The other pivots and
    // translations change in the same way.
    EXPECT_EQ(root.pivot, (Vector3{1, 3, -2}));
    const Bone& head = model.bones[1];
    EXPECT_EQ(head.boneDef.keyboneid, KeyBone::Head);
    EXPECT_EQ(head.boneDef.geoid, 3);
    EXPECT_EQ(head.boneDef.unknown, 4);
    EXPECT_TRUE(head.billboard);
    EXPECT_EQ(head.parent, 0);
    EXPECT_EQ(head.pivot, (Vector3{7, 9, -8}));
    EXPECT_TRUE(HasKeys(head.trans, 1, {{0, {1, 3, -2}}, {100, {4, 6, -5}}}));
    // Adding 32768 to the negative shorts and taking 32767 from the rest, then dividing by 32767,
    // gives about 0.25, 0.5, 0.75 and -0.5. With the change of axes to (-x, -z, y, w) that is the
    // rotation expected here.
    EXPECT_TRUE(HasKeys(head.rot, 0, {{0, {-0.25f, -0.75f, 0.5f, -0.5f}}}));
    EXPECT_EQ(std::pair(head.scale.seq, head.scale.type), std::pair(1, Interpolation::Linear));
    // Scale swaps y and z but takes no minus sign, as a negated factor would mirror the bone: (2,
    // 3, 4) becomes (2, 4, 3).
    EXPECT_TRUE(HasKeys(head.scale, 0, {{0, {2, 4, 3}}, {50, {5, 7, 6}}}));
    const Bone& tail = model.bones[2];
    EXPECT_EQ(tail.boneDef.flags, 0x200);
    EXPECT_FALSE(tail.billboard);
    EXPECT_EQ(tail.parent, 1);
    EXPECT_EQ(tail.boneDef.geoid, 5);
    // Padded twice: the file's 19 entries end in 3s, and the reader's table goes on with -1 up to
    // `KeyBoneCount`. Entries lost from the file would show as -1 where a 3 belongs.
    EXPECT_THAT(model.keyBoneLookup,
                ElementsAreArray(Padded(Padded<std::int16_t>({2, 0, 1, 7}, 19, 3), KeyBoneCount,
                                        std::int16_t{-1})));
}

void ExpectGeometry(const ModelData& model)
{
    ASSERT_EQ(model.origVertices.size(), 14);
    const ModelVertex& first = model.origVertices[0];
    EXPECT_EQ(first.pos, (Vector3{1, 2, -2}));
    EXPECT_THAT(first.weights, ElementsAre(200, 55, 0, 0));
    EXPECT_THAT(first.boneIndices, ElementsAre(1, 2, 0, 0));
    EXPECT_THAT(first.normal, IsNear(Vector3{0, 0.8f, -0.6f}));
    EXPECT_EQ(first.texcoords, (Vector2{0.25f, 0.75f}));
    const ModelVertex& second = model.origVertices[1];
    EXPECT_EQ(second.pos, (Vector3{2, 6, -3}));
    EXPECT_THAT(second.weights, ElementsAre(128, 64, 32, 31));
    EXPECT_THAT(second.boneIndices, ElementsAre(0, 1, 2, 1));
    // (0, 0, -2) turns into (0, -2, 0) with the axes and is then scaled to unit length.
    EXPECT_EQ(second.normal, (Vector3{0, -1, 0}));
    EXPECT_EQ(second.texcoords, (Vector2{0.5f, 0.125f}));
    // The greatest distance of a vertex from the origin: the square root of 4 + 9 + 36.
    EXPECT_EQ(model.rad, 7);
    EXPECT_EQ(model.bounds, Padded<Vector3>({{1, 3, -2}, {4, 6, -5}}, 25, {}));
    EXPECT_EQ(model.boundTris, Padded<std::uint16_t>({2, 0, 1, 3, 1, 0}, 24, 0));
}

void ExpectPassTables(const ModelData& model)
{
    ASSERT_EQ(model.colors.size(), 8);
    EXPECT_TRUE(HasKey(model.colors[0].color, {0.5f, 0.25f, 0.125f}));
    EXPECT_TRUE(HasKey(model.colors[0].opacity, Fraction(16384)));
    EXPECT_TRUE(HasKey(model.colors[1].color, {1, 2, 3}));
    EXPECT_TRUE(HasKey(model.colors[1].opacity, -1.0f));
    // Type 0 takes its name from the file. The others have no stored name and get one made from
    // their type number, so they stay distinct.
    EXPECT_THAT(model.TextureList, ElementsAre("A.blp", "Special_2", "Special_12", "Special_13"));
    EXPECT_THAT(model.specialTextures,
                ElementsAre(TextureType::None, TextureType::Cape, TextureType::CreatureSkin2,
                            TextureType::CreatureSkin3));
    ASSERT_EQ(model.textureDefs.size(), 4);
    EXPECT_EQ(std::pair(model.textureDefs[0].flags, model.textureDefs[1].flags), std::pair(2u, 1u));
    ASSERT_EQ(model.transparency.size(), 9);
    EXPECT_TRUE(HasKey(model.transparency[0].trans, Fraction(8192)));
    EXPECT_TRUE(HasKey(model.transparency[1].trans, Fraction(24576)));
    ASSERT_EQ(model.texAnims.size(), 10);
    EXPECT_TRUE(HasKey(model.texAnims[0].trans, {0.5f, 0, 0}));
    EXPECT_TRUE(HasKey(model.texAnims[0].rot, {0, 0, 90}));
    EXPECT_TRUE(HasKey(model.texAnims[0].scale, {2, 2, 1}));
    EXPECT_TRUE(HasKey(model.texAnims[1].trans, {0, 0.25f, 0}));
    EXPECT_TRUE(HasKey(model.texAnims[1].rot, {0, 0, 45}));
    EXPECT_TRUE(HasKey(model.texAnims[1].scale, {1, 3, 1}));

    const PassTables& tables = model.passTables;
    // 30 shorts at two to an entry, flags and blend mode.
    ASSERT_EQ(tables.renderFlags.size(), 15);
    EXPECT_EQ(tables.renderFlags[0].flags, 0x5);
    EXPECT_EQ(tables.renderFlags[0].blend, BlendMode::AlphaTest);
    EXPECT_EQ(tables.renderFlags[1].flags, 0x18);
    EXPECT_EQ(tables.renderFlags[1].blend, BlendMode::AdditiveAlpha);
    EXPECT_EQ(tables.texLookup, Padded<std::int16_t>({1, 0, 3}, 20, -1));
    EXPECT_EQ(tables.texUnitLookup, Padded<std::int16_t>({5, -1, 9}, 21, 0));
    EXPECT_EQ(tables.transparencyLookup, Padded<std::int16_t>({0, -1, 1}, 22, -1));
    EXPECT_EQ(tables.texAnimLookup, Padded<std::int16_t>({-1, 0, 1, 1}, 23, -1));
}

// `version` affects the camera alone; the rest must read the same in both layouts.
void ExpectAttachmentsLightsAndCamera(const ModelData& model, std::uint32_t version)
{
    ASSERT_EQ(model.atts.size(), 7);
    EXPECT_EQ(model.atts[0].id, AttachmentPoint{11});
    EXPECT_EQ(model.atts[0].bone, 2);
    EXPECT_EQ(model.atts[0].pos, (Vector3{1, 3, -2}));
    EXPECT_EQ(model.atts[1].id, AttachmentPoint{1});
    EXPECT_EQ(model.atts[1].bone, 1);
    EXPECT_EQ(model.atts[1].pos, (Vector3{4, 6, -5}));
    EXPECT_THAT(model.attLookup, ElementsAreArray(Padded(Padded<std::int16_t>({1, -1, 6, 0}, 26, 5),
                                                         AttachLookupSize, std::int16_t{-1})));

    ASSERT_EQ(model.events.size(), 1);
    const ModelEvent& event = model.events[0];
    EXPECT_EQ(std::string_view(event.id.data(), 4), "$BTH");
    EXPECT_EQ(std::pair(event.dbid, event.bone), std::pair(0x1234, 2));
    // Unlike the attachments and lights, an event keeps the axis order of the file.
    EXPECT_EQ(event.pos, (Vector3{1, 2, 3}));
    EXPECT_EQ(event.type, 3);
    EXPECT_EQ(event.seq, 1);
    EXPECT_EQ(std::pair(event.nTimes, event.ofsTimes), std::pair(4u, 0x1000u));

    ASSERT_EQ(model.lights.size(), 6);
    const ModelLight& light = model.lights[0];
    EXPECT_EQ(std::pair(light.type, light.parent), std::pair(1, 2));
    EXPECT_EQ(light.pos, (Vector3{1, 3, -2}));
    EXPECT_TRUE(HasKey(light.ambColor, {0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(HasKey(light.ambIntensity, 0.4f));
    EXPECT_TRUE(HasKey(light.diffColor, {0.5f, 0.6f, 0.7f}));
    EXPECT_TRUE(HasKey(light.diffIntensity, 0.8f));
    EXPECT_TRUE(HasKey(light.AttenStart, 1.5f));
    EXPECT_TRUE(HasKey(light.AttenEnd, 2.5f));
    EXPECT_TRUE(HasKey(light.UseAttenuation, 1));

    // Only the earlier layouts have cameras that the viewer can use.
    EXPECT_EQ(model.hasCamera, version == 264);
    if (model.hasCamera) {
        const ModelCamera& cam = model.cam;
        // The order here is field of view, far plane, near plane, as in the record at 4, 8 and 12.
        EXPECT_EQ(std::tuple(cam.fov, cam.farclip, cam.nearclip), std::tuple(0.75f, 500.0f, 0.5f));
        EXPECT_TRUE(HasKey(cam.tPos, {1, 3, -2}));
        EXPECT_EQ(cam.pos, (Vector3{4, 6, -5}));
        EXPECT_TRUE(HasKey(cam.tTarget, {7, 9, -8}));
        EXPECT_EQ(cam.target, (Vector3{10, 12, -11}));
        EXPECT_TRUE(HasKey(cam.rot, 0.3f));
    }
}

void ExpectEmitters(const ModelData& model)
{
    ASSERT_EQ(model.ribbons.size(), 5);
    const RibbonEmitter& ribbon = model.ribbons[0];
    EXPECT_EQ(ribbon.parent, 1);
    EXPECT_EQ(ribbon.pos, (Vector3{1, 3, -2}));
    EXPECT_EQ(ribbon.textureIndex, 1);
    EXPECT_TRUE(HasKey(ribbon.colorTrack, {0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(HasKey(ribbon.opacityTrack, Fraction(16384)));
    EXPECT_TRUE(HasKey(ribbon.aboveTrack, 0.6f));
    EXPECT_TRUE(HasKey(ribbon.belowTrack, 0.7f));
    EXPECT_EQ(std::pair(ribbon.segmentLength, ribbon.length), std::pair(0.25f, 2.0f));

    ASSERT_EQ(model.particleSystems.size(), 2);
    const ParticleSystem& sparks = model.particleSystems[0];
    EXPECT_EQ(sparks.flags, 0x1011);
    EXPECT_FALSE(sparks.billboard);
    EXPECT_EQ(sparks.pos, (Vector3{1, 3, -2}));
    EXPECT_EQ(std::pair(sparks.parent, sparks.textureIndex), std::pair(2, 1));
    EXPECT_EQ(sparks.blend, ParticleBlend::AdditiveAlpha);
    EXPECT_EQ(sparks.EmitterType, EmitterShape::Sphere);
    EXPECT_EQ(sparks.ParticleType, ParticleKind::Streak);
    EXPECT_EQ(std::pair(sparks.cols, sparks.rows), std::pair(3, 2));
    // Relies on the enumerators of `ParticleParam` following the order of the blocks in the
    // record.
    for (std::size_t param = 0; param < ParticleParamCount; ++param)
        EXPECT_TRUE(HasKey(sparks.params[static_cast<ParticleParam>(param)], 10.0f + param))
            << param;
    EXPECT_TRUE(HasKey(sparks.enabled, std::uint16_t{1}));
    // Colours are stored from 0 to 255 and divided by 255, so 51 becomes 0.2 and 204 becomes 0.8.
    // The fourth component comes from the separate opacity list.
    const std::array<Vector4, 3> colours{
        {{1, 0, 0.2f, 1}, {0.4f, 0.6f, 0.8f, Fraction(16384)}, {0, 1, 1, 0}}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_THAT(WithoutW(sparks.colors[k]), IsNear(WithoutW(colours[k]))) << k;
        EXPECT_NEAR(sparks.colors[k].w, colours[k].w, 1e-4f) << k;
    }
    // The first number of each size pair times the scale for that key at 360, 364 and 368: 1 * 2,
    // 2 * 3 and 3 * 4.
    EXPECT_THAT(sparks.sizes, ElementsAre(2, 6, 12));
    EXPECT_EQ(std::pair(sparks.slowdown, sparks.rotation), std::pair(0.5f, 1.25f));
    const ParticleSystem& smoke = model.particleSystems[1];
    EXPECT_EQ(smoke.flags, 0x19);
    EXPECT_TRUE(smoke.billboard);
    EXPECT_EQ(smoke.pos, (Vector3{4, 6, -5}));
    EXPECT_EQ(std::pair(smoke.parent, smoke.textureIndex), std::pair(1, 0));
    EXPECT_EQ(smoke.EmitterType, EmitterShape::Plane);
}

/// What `LaidOutModel` holds.
void ExpectLaidOut(const ModelData& model, std::uint32_t version)
{
    ExpectSequencesAndBones(model);
    ExpectGeometry(model);
    ExpectPassTables(model);
    ExpectAttachmentsLightsAndCamera(model, version);
    ExpectEmitters(model);
}

TEST(ModelLayout, EveryRecordIsReadFromItsOffsets)
{
    // The strides differ by 16 bytes between the versions, so the second emitter reads correctly
    // only if the reader picks the record size by version.
    for (const auto& [version, stride] : {std::pair{264u, 476u}, {272u, 492u}}) {
        SCOPED_TRACE(version);
        LaidOutModel laid(version, stride);
        // Has to exist before the read to catch what the reader logs. Two of the three animation
        // files asked for are not supplied, and that must not be reported as an error.
        const LogCapture log;
        ExpectLaidOut(laid.read(), version);
        EXPECT_THAT(log.text, Not(HasSubstr("Error")));
    }
}

/// Two texture units on two submeshes of the model above, and one on a submesh that it lacks. The
/// last triangle names an index beyond the list of vertices.
Layout LaidOutView()
{
    Laying view(48);
    view.put(0x00, std::string_view("SKIN"));
    // The first list maps the view's own indices to the model's vertices, and the triangles in the
    // second list index the first. The reversed order makes a skipped mapping visible: index 0
    // must become vertex 5.
    view.list<std::uint16_t>(0x04, {5, 4, 3, 2, 1, 0});
    view.list<std::uint16_t>(0x0C, {0, 1, 2, 2, 1, 3, 3, 4, 5, 6, 0, 1});
    // Numbers for header fields that the expectations do not look at.
    view.put(0x14, std::uint32_t{0x33})
        .put(0x18, std::uint32_t{0x44})
        .put(0x2C, std::uint32_t{0x55});

    const std::uint32_t submeshes = view.table(0x1C, 2, 48);
    // This submesh takes 6 indices from 0 and the next takes 3 from 6, so the last triangle
    // belongs to neither.
    view.put(submeshes + 0, std::uint32_t{1301})
        .put(submeshes + 4, std::uint16_t{1})
        .put(submeshes + 6, std::uint16_t{5})
        .put(submeshes + 8, std::uint16_t{0})
        .put(submeshes + 10, std::uint16_t{6})
        .put(submeshes + 12, std::uint16_t{11})
        .put(submeshes + 14, std::uint16_t{12})
        .put(submeshes + 16, std::uint16_t{13})
        .put(submeshes + 18, std::uint16_t{14})
        .put(submeshes + 20, Vector3{1, 2, 3})
        .put(submeshes + 32, Vector3{4, 5, 6})
        .put(submeshes + 44, 7.0f);
    view.put(submeshes + 48, std::uint32_t{502})
        .put(submeshes + 52, std::uint16_t{0})
        .put(submeshes + 54, std::uint16_t{4})
        .put(submeshes + 56, std::uint16_t{6})
        .put(submeshes + 58, std::uint16_t{3})
        .put(submeshes + 68, Vector3{8, 9, 10.5f});

    const std::uint32_t units = view.table(0x24, 3, 24);
    // Writes one 24-byte unit as twelve 16-bit fields in file order.
    const auto unit = [&](std::uint32_t at, std::array<std::uint16_t, 12> fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            view.put(at + 2 * i, fields[i]);
    };
    // flags, shading, submesh, op2, colour, render flags, texture unit, mode, texture, texunit2,
    // transparency, texture animation
    unit(units, {0, 0x10, 1, 7, 0, 1, 1, 5, 0, 8, 2, 3});
    // Names the first submesh though it is the second unit, which shows that the passes are
    // sorted. Its flag 0x10 is expected to leave the pass without a texture animation, although
    // field 2 leads to a valid one.
    unit(units + 24, {0x10, 0, 0, 9, 1, 0, 0, 6, 1, 4, 0, 2});
    // Submesh 7 does not exist, so the reader has to drop this unit: two passes remain.
    unit(units + 48, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A member of a local is not moved by a plain return, so the move spares a copy of the layout.
    return std::move(view.file);
}

/// What `LaidOutView` holds, read with `LaidOutModel`.
void ExpectLaidOut(const ModelView& view)
{
    // Through the list, triangle (2, 1, 3) becomes (3, 4, 2). The last one, (6, 0, 1), has an
    // index past the six entries and collapses to its final corner, 4, 4, 4, which draws nothing
    // but keeps the length and the offsets of the submeshes intact.
    EXPECT_THAT(view.indices, ElementsAre(5, 4, 3, 3, 4, 2, 2, 1, 0, 4, 4, 4));
    ASSERT_EQ(view.geosets.size(), 2);
    const ModelGeoset& body = view.geosets[0];
    EXPECT_EQ(body.id, 1301);
    EXPECT_EQ(std::tuple(body.vstart, body.vcount, body.istart, body.icount),
              std::tuple(1, 5, 0, 6));
    EXPECT_EQ(std::tuple(body.nSkinnedBones, body.StartBones, body.rootBone, body.nBones),
              std::tuple(11, 12, 13, 14));
    EXPECT_THAT(body.BoundingBox, ElementsAre(Vector3{1, 2, 3}, Vector3{4, 5, 6}));
    EXPECT_EQ(body.radius, 7);
    const ModelGeoset& cape = view.geosets[1];
    EXPECT_EQ(cape.id, 502);
    EXPECT_EQ(std::tuple(cape.vstart, cape.vcount, cape.istart, cape.icount),
              std::tuple(0, 4, 6, 3));

    // By submesh: the second unit comes first.
    ASSERT_EQ(view.passes.size(), 2);
    // The vertex range ends one past the last vertex: 1 + 5 = 6. Texture entry 1 leads through the
    // lookup to texture 0, and transparency entry 0 to 0, while the colour index 1 is used
    // directly.
    const ModelRenderPass& plain = view.passes[0];
    EXPECT_EQ(std::tuple(plain.indexStart, plain.indexCount, plain.vertexStart, plain.vertexEnd),
              std::tuple(0, 6, 1, 6));
    EXPECT_EQ(plain.geoset, 0);
    EXPECT_EQ(std::tuple(plain.tex, plain.texanim, plain.color, plain.opacity),
              std::tuple(0, -1, 1, 0));
    EXPECT_EQ(plain.blendmode, BlendMode::AlphaTest);
    EXPECT_TRUE(plain.unlit && plain.twrap);
    EXPECT_FALSE(plain.cull || plain.trans || plain.noZWrite || plain.billboard ||
                 plain.useEnvMap || plain.swrap);
    EXPECT_EQ(plain.p, 3);
    const ModelRenderPass& glow = view.passes[1];
    EXPECT_EQ(std::tuple(glow.indexStart, glow.indexCount, glow.vertexStart, glow.vertexEnd),
              std::tuple(6, 3, 0, 4));
    EXPECT_EQ(glow.geoset, 1);
    // Texture entry 0 leads to 1, animation entry 3 to 1 and transparency entry 2 to 1, each
    // through its lookup; the colour 0 is direct.
    EXPECT_EQ(std::tuple(glow.tex, glow.texanim, glow.color, glow.opacity), std::tuple(1, 1, 0, 1));
    EXPECT_EQ(glow.blendmode, BlendMode::AdditiveAlpha);
    // The environment map comes from texture unit entry 1, which holds -1, and the wrapping in s
    // from the flags of texture 1.
    EXPECT_TRUE(glow.trans && glow.noZWrite && glow.billboard && glow.useEnvMap && glow.swrap);
    EXPECT_FALSE(glow.cull || glow.unlit || glow.twrap);
    EXPECT_EQ(glow.p, 10.5f);
}

TEST(ModelLayout, AViewIsReadFromItsOffsets)
{
    LaidOutModel laid(264, 476);
    // The view needs the model's vertices, lookups and render flags, so the model is read first
    // from the layout of version 264.
    ExpectLaidOut(ReadModelView(LaidOutView().bytes(), laid.read(), true));
}

TEST(ModelLayout, ASequenceTakesItsKeysFromItsAnimationFile)
{
    LaidOutModel laid(264, 476);
    const ModelData model = laid.read();
    // One request per sequence, in table order, with the names built from id and sub-id.
    EXPECT_THAT(laid.opened,
                ElementsAre("Test\\Thing0012-03.anim", AnimName, "Test\\Thing0000-00.anim"));
    // Times and values come from the animation file, found through tables in the model file, and
    // the axes are converted as for keys stored in the model itself.
    EXPECT_TRUE(HasKeys(model.bones[2].trans, 1, {{0, {10, 30, -20}}, {300, {40, 60, -50}}}));
}

} // namespace
} // namespace lumbrix::test
