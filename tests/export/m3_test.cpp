// No other program reads M3 here, so this file does, by offsets alone.

#include "data/tables.h"
#include "export/m3/modelexport_m3.h"
#include "file_fields.h"
#include "scene/scene_fixture.h"
#include "support/math_matchers.h"

#include <set>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

// Exports a small made-up model to M3 and checks the bytes that come out. A table gives the
// element size, version and references of every block kind; the reader uses it on construction to
// check the block layout and follow the references from the header, then turns references into
// file offsets for the tests. The fixture builds the model, loads it with just its second geoset
// shown, and exports it on each write. The tests compare geometry, bones, keys, materials and
// emitters with that model, or gather the expected values field by field and compare them together
// at the end.
struct BlockKind {
    // The bytes of one element, not of the block. Vertices lie in a U8__ block, whose elements are
    // single bytes, so vertex n begins at element 32 * n.
    std::size_t size;
    std::uint32_t version = 0;
    /// The offsets of its references, and the tags that they must lead to.
    std::vector<std::pair<std::size_t, std::string>> references;
};

// Built once, on the first call. Callers look tags up with at(), which throws for a tag that has
// no entry, so a new kind of block must be entered here before a file holding it can be read.
const std::map<std::string, BlockKind>& Kinds()
{
    static const auto kinds = [] {
        std::map<std::string, BlockKind> all = {
            {"MD34", {32, 11, {{12, "MODL"}}}},
            {"MODL",
             {784,
              23,
              {{0, "CHAR"},
               {16, "SEQS"},
               {28, "STC_"},
               {40, "STG_"},
               {68, "STS_"},
               {80, "BONE"},
               {100, "U8__"},
               {112, "DIV_"},
               {124, "U16_"},
               {228, "ATT_"},
               {240, "U16_"},
               {300, "MATM"},
               {312, "MAT_"},
               {396, "PAR_"},
               {576, "IREF"}}}},
            {"CHAR", {1}},
            {"U8__", {1}},
            {"U16_", {2}},
            {"U32_", {4}},
            {"I32_", {4}},
            {"REAL", {4}},
            {"VEC2", {8}},
            {"VEC3", {12}},
            {"QUAT", {16}},
            {"DIV_", {52, 2, {{0, "U16_"}, {12, "REGN"}, {24, "BAT_"}, {36, "MSEC"}}}},
            {"REGN", {36, 3}},
            {"BAT_", {14, 1}},
            {"MSEC", {72, 1}},
            {"IREF", {64}},
            {"MATM", {8}},
            {"PAR_", {1316, 12}},
            {"BONE", {160, 1, {{4, "CHAR"}}}},
            {"ATT_", {20, 1, {{4, "CHAR"}}}},
            {"SEQS", {96, 1, {{8, "CHAR"}}}},
            {"STC_",
             {204,
              4,
              {{0, "CHAR"},
               {20, "U32_"},
               {32, "U32_"},
               {48, "SDEV"},
               {60, "SD2V"},
               {72, "SD3V"},
               {84, "SD4Q"},
               {108, "SDR3"}}}},
            {"STG_", {24, 0, {{0, "CHAR"}, {12, "U32_"}}}},
            {"STS_", {28, 0, {{0, "U32_"}}}},
            {"EVNT", {104, 0, {{0, "CHAR"}}}},
            {"MAT_", {268, 15, {{0, "CHAR"}}}},
            {"LAYR", {356, 22, {{4, "CHAR"}}}},
        };
        // The five kinds of track share one layout: times at 0 and values at 20. They differ only
        // in the tag that the values lead to.
        for (const auto& [tag, values] : {std::pair{"SDEV", "EVNT"},
                                          {"SD2V", "VEC2"},
                                          {"SD3V", "VEC3"},
                                          {"SD4Q", "QUAT"},
                                          {"SDR3", "REAL"}})
            all[tag] = {32, 0, {{0, "I32_"}, {20, values}}};
        // Thirteen references of 12 bytes fill 52 to 207, so the first plain field after them is
        // at 208. The entry for MAT_ must exist by now, as at() does not create it.
        for (std::size_t slot = 0; slot < 13; ++slot)
            all["MAT_"].references.emplace_back(52 + 12 * slot, "LAYR");
        return all;
    }();
    return kinds;
}

/// Places in the file are offsets.
class M3Reader {
public:
    // The header is the first block and takes 32 bytes, so the model's record follows it directly.
    static constexpr std::size_t Model = 32;

    /// Checks that the blocks fill the file and that the references reach each of them once.
    explicit M3Reader(const fs::path& path) : bytes(ReadFile(path).value())
    {
        // Where the next block must begin: each one starts at the first multiple of 16 after the
        // previous. Six characters at 816 end at 822, and (822 + 15) / 16 * 16 gives 832. These
        // checks are EXPECT because a constructor cannot hold the ASSERT macros, which return.
        std::size_t end = 0;
        for (std::size_t i = 0; i < word(8); ++i) {
            EXPECT_EQ(word(entry(i) + 4), end) << tag(i);
            EXPECT_EQ(word(entry(i) + 12), Kinds().at(tag(i)).version) << tag(i);
            end = (end + word(entry(i) + 8) * Kinds().at(tag(i)).size + 15) / 16 * 16;
        }
        // The table of blocks starts where the last block's padding ends, and the entry one past
        // its last is the end of the file. Together with the loop this leaves no byte unaccounted
        // for.
        EXPECT_EQ(end, word(4));
        EXPECT_EQ(entry(word(8)), bytes.size());
        walk(0, "MD34");
        // No reference leads to the header's own block, hence the one added.
        EXPECT_EQ(reached.size() + 1, word(8));
    }

    // Reads a T as it lies in the file. The block's tag is not consulted, so the caller must
    // choose a type that matches the bytes there.
    template <class T>
    T at(std::size_t offset) const
    {
        return ByteReader(bytes).at<T>(offset);
    }

    std::uint32_t word(std::size_t offset) const { return at<std::uint32_t>(offset); }

    ByteView file() const { return bytes; }

    /// The elements that the reference at that place leads to.
    std::vector<std::size_t> list(std::size_t reference) const
    {
        // A reference holds a count and then the number of a block in the table. The offsets
        // returned are spaced by the size that the block's tag has in the table of kinds, and a
        // count of 0 gives an empty list.
        const std::size_t index = word(reference + 4);
        std::vector<std::size_t> elements;
        for (std::size_t i = 0; i < word(reference); ++i)
            elements.push_back(word(entry(index) + 4) + i * Kinds().at(tag(index)).size);
        return elements;
    }

    // The step between the values comes from the block's tag, not from T, so T must have the size
    // of that kind: a Vector2 for VEC2, a float for REAL.
    template <class T>
    std::vector<T> values(std::size_t reference) const
    {
        std::vector<T> all;
        for (const std::size_t element : list(reference))
            all.push_back(at<T>(element));
        return all;
    }

    // An empty reference counts as an empty string; without that case the first element of an
    // empty list would be read.
    std::string text(std::size_t reference) const
    {
        return word(reference) == 0 ? ""
                                    : std::string(ByteReader(bytes).stringAt(list(reference)[0]));
    }

    // One name for each record that the reference leads to, in the file's order. The name's own
    // reference lies nameOffset bytes into each record.
    std::vector<std::string> names(std::size_t reference, std::size_t nameOffset) const
    {
        std::vector<std::string> all;
        for (const std::size_t element : list(reference))
            all.push_back(text(element + nameOffset));
        return all;
    }

    /// The header of the track that a sequence has for the animation reference at that place.
    std::size_t track(std::size_t sequence, std::size_t field) const
    {
        // Only reported, not fatal, since the ASSERT macros cannot be used in a function that
        // returns a value. The lookup goes on with the id in the next word.
        EXPECT_EQ(word(field), 0x60001u) << "marked as animated";
        const std::size_t collection = list(Model + 28).at(sequence);
        const std::vector<std::uint32_t> ids = values<std::uint32_t>(collection + 20);
        // The ids and the locators of a collection run in parallel, so the position of the id
        // picks the locator. An id that the sequence lacks gives the position past the end, and
        // at() throws.
        const std::uint32_t locator =
            values<std::uint32_t>(collection + 32)
                .at(std::ranges::find(ids, word(field + 4)) - ids.begin());
        // The upper half of a locator picks the kind of track among the references from 48 on, the
        // lower half the track in that list. With 0x00050001 the list is at 48 + 12 * 5 = 108,
        // SDR3, and the track is its second.
        return list(collection + 48 + 12 * (locator >> 16)).at(locator & 0xFFFF);
    }

private:
    // Table entries take 16 bytes: tag, offset, count and version. The index may be the number of
    // blocks, which gives the end of the table.
    std::size_t entry(std::size_t index) const { return word(4) + 16 * index; }

    // The four letters are stored last to first, so MODL stands in the file as LDOM.
    std::string tag(std::size_t index) const
    {
        const auto stored = at<std::array<char, 4>>(entry(index));
        return {stored.rbegin(), stored.rend()};
    }

    // Goes depth first through every reference of a record, then through those of the elements it
    // leads to. It returns nothing so that ASSERT can be used; a failure ends only this call, and
    // the callers above it carry on with their next element.
    void walk(std::size_t record, const std::string& kind)
    {
        for (const auto& [offset, expected] : Kinds().at(kind).references) {
            const std::size_t count = word(record + offset), index = word(record + offset + 4);
            // An empty reference has zeros for both. A count of 0 with a block number is not let
            // through here and has to pass the checks below.
            if (count == 0 && index == 0)
                continue;
            ASSERT_EQ(tag(index), expected) << kind << " at " << offset;
            ASSERT_EQ(word(entry(index) + 8), count) << kind << " at " << offset;
            // No block may have two references leading to it. This also ends the recursion for a
            // file whose references run in a circle.
            ASSERT_TRUE(reached.insert(index).second);
            for (const std::size_t element : list(record + offset))
                walk(element, expected);
        }
    }

    Bytes bytes;
    // The numbers of the blocks that walk has come to. The constructor compares how many there are
    // with the table, which shows blocks that nothing leads to.
    std::set<std::size_t> reached;
};

/// From the axes of the model's file to those of M3, for places and normals alike.
Vector3 InM3(Vector3 v)
{
    // A quarter turn about z: (1, 2, 3) becomes (2, -1, 3). It is a pure rotation, so triangles
    // keep their winding.
    return {v.y, -v.x, v.z};
}

/// Each of its values is scaled in the file.
void AddSphere(FileFields& fields, const std::string& record, std::size_t start,
               const BoundingSphere& sphere, float scale)
{
    // The smaller corner lies at 0, the larger at 12 and the radius at 24 from the start. The
    // radius has no axes to turn and is only scaled: 14 at a scale of 0.25 is expected as 3.5.
    fields.add(record, start, InM3(sphere.min) * scale);
    fields.add(record, start + 12, InM3(sphere.max) * scale);
    fields.add(record, start, {{24, sphere.radius * scale}});
}

/// The normal of the vertex record at that place, from its three bytes.
Vector3 NormalAt(const M3Reader& m3, std::size_t vertex)
{
    // Each byte maps 0 to 255 onto -1 to 1. There is no byte for exactly 0, as 127 gives about
    // -0.004, so callers compare with a tolerance or normalize first. The fourth byte is read but
    // has no part in the normal.
    const auto bytes = m3.at<std::array<std::uint8_t, 4>>(vertex + 20);
    return Vector3{bytes[0] / 127.5f, bytes[1] / 127.5f, bytes[2] / 127.5f} - Vector3{1, 1, 1};
}

/// The times and the values that a sequence holds for an animation reference, against the keys
/// that the model was given.
template <class T, class Convert = std::identity>
void ExpectKeys(const M3Reader& m3, std::size_t sequence, std::size_t reference,
                const std::vector<sample::Key<T>>& keys, Convert convert = {})
{
    // The track begins with the reference to its times; the one to its values is 20 bytes in. The
    // conversion is applied to the model's keys, so it must lead from the model's values to the
    // file's.
    const std::size_t track = m3.track(sequence, reference);
    const auto times = m3.values<std::int32_t>(track);
    const auto values = m3.values<T>(track + 20);
    // The loop below indexes the values unchecked, so a wrong number of them has to end the helper
    // here.
    ASSERT_THAT(values, SizeIs(keys.size()));
    for (std::size_t key = 0; key < keys.size(); ++key) {
        EXPECT_EQ(times.at(key), keys[key].time);
        // A plain float is compared with its own small tolerance, the vectors and rotations with
        // the matcher.
        if constexpr (std::is_same_v<T, float>)
            EXPECT_NEAR(values[key], convert(keys[key].value), 1e-4f);
        else
            EXPECT_THAT(values[key], IsNear(convert(keys[key].value)));
    }
}

/// The model's sequence that goes out as Walk, the last of the file's.
constexpr int Running = 3;
// The model's sequences 1, 2 and 3 go out as 0, 1 and 2, because sequence 0 is left out. The
// database calls this one Run, but the file names it Walk.
constexpr std::size_t Walk = 2;

sample::M2Particles Emitter()
{
    sample::M2Particles emitter{
        .bone = 1,
        .texture = 1,
        .shape = EmitterShape::Sphere,
        .columns = 4,
        .rows = 2,
        .speed = 2,
        .speedVariation = 0.5f,
        .verticalSpread = 3,
        .lifespan = 1.5f,
        .rate = 30,
        .areaWidth = 4,
        .areaLength = 5,
        .colors = {{{1, 0.2f, 0.6f, 1}, {0.4f, 0.6f, 0.8f, 0.5f}, {0.8f, 0.4f, 0.2f, 0.25f}}},
        .sizes = {0.1f, 0.2f, 0.3f},
        .rotation = 6};
    // The export multiplies these by the rate of 30, so the emission track should hold 0 and 30.
    emitter.enabled.keys(Running, {{0, 0}, {100, 1}});
    return emitter;
}

/// Each value that the file takes from it is one of its own, so that no two can change places
/// unseen.
sample::M2 ShownModel()
{
    using enum AttachmentPoint;
    // All seven numbers differ, and so do their sizes: with 2 the corners are (-2, -4, -6) and (8,
    // 10, 12) and the radius is 14. A bound taken from the wrong sequence or axis therefore shows.
    const auto sphere = [](float size) {
        return BoundingSphere{
            {-size, -2 * size, -3 * size}, {4 * size, 5 * size, 6 * size}, 7 * size};
    };
    // The first sequence is not exported, and the bones' parents are not in their order.
    sample::M2 shown{
        .textures = {{"Art\\Red.blp"}, {"Spark.blp"}, {"Art\\Blue.blp"}},
        .sequences =
            {{.id = 2, .bounds = sphere(1)},
             {.id = 0, .length = 1200, .moveSpeed = 0.75f, .blendTime = 100, .bounds = sphere(2)},
             {.id = 1, .length = 900, .moveSpeed = 1.25f, .blendTime = 200, .bounds = sphere(3)},
             {.id = 3, .length = 700, .moveSpeed = 2.5f, .blendTime = 300, .bounds = sphere(4)}},
        .bones = {{.pivot = {0, 0, 1}},
                  {.parent = 2, .pivot = {1, 2, 4}, .role = KeyBone::Head},
                  {.parent = 0, .pivot = {0.5f, -1, 2}},
                  {.parent = 1, .pivot = {3, 5, 7}}},
        .colors = {{}},
        .textureAnimations = {{.translation = Vector3{0.5f, 0.25f, 0}}},
        .attachments = {{Helmet, 1}, {Back, 3}, {RightPalm, 0}},
        .collisionSphere = sphere(5),
        .boundSphere = sphere(6)};
    // u unlike v, a normal of three different axes, and two bones of different weights.
    const auto distinct = [](sample::MeshVertex& v) {
        // The offsets and divisors are powers of two, so the coordinates survive the file's steps
        // of 1/2048 and can be compared exactly. An offset of 0.25 is 512 steps, and 0.125 is 256.
        v.uv = {0.25f + v.uv.x / 2, 0.125f + v.uv.y / 4};
        // Of unit length, since 4 + 9 + 36 = 49 is the square of 7.
        v.normal = Vector3{2, 3, 6} / 7;
        v.skin = sample::Between(1, 2, 0.25f);
    };
    shown.add(sample::Quad().moved({5, 0, 0}), {.flags = ModelRenderFlags::Unlit});
    shown.add(sample::Quad().moved({1, 2, 3}).changed(distinct),
              {.texture = 2, .blend = BlendMode::AdditiveAlpha, .color = 0, .textureAnimation = 0});
    // Drawn like the first, so its batch has a region and a material of other numbers.
    shown.add(sample::Quad().moved({0, 0, 2}), {.flags = ModelRenderFlags::Unlit});
    // Only this sequence gets keys for the bones and the color. They end at 700, the sequence's
    // length, or at 350, so the length in a track's header can be told from the time of its last
    // key.
    shown.bones[1].translation.keys(Running, {{0, {}}, {700, {1, 2, 4}}});
    shown.bones[1].rotation.keys(Running, {{0, {}}, {700, sample::Turn({1, 2, 3}, 90)}});
    shown.bones[2].scale.keys(Running, {{0, {1, 1, 1}}, {350, {1.5f, 2, 2.5f}}});
    shown.colors[0].opacity.keys(Running, {{0, 0.25f}, {350, 0.75f}});
    shown.particles = {Emitter()};
    return shown;
}

class M3 : public SceneTest {
protected:
    // The model below is a member with an initializer, so it is complete before this body runs and
    // can be written into the game's content.
    M3()
    {
        game.emplace([&](sample::Game& content) {
            content.addFiles(BuildM2("Shown.m2", shown));
            // The ids count up from 0 in the order of the names. The model's sequences refer to
            // them by id, not by their place in its list: its first has id 2, which is StandWound.
            for (int id = 0; const char* name : {"Stand", "StandVar1", "StandWound", "Run"})
                content.addRow(animdb,
                               {{AnimationDataDB::ID, id++}, {AnimationDataDB::Name, name}});
        });
        Model& model = load("Shown.m2");
        // Leaves the second geoset, the one with two bones, an uneven normal and a texture
        // animation. Tests that need the others switch them on before writing.
        model.showGeosets[0] = model.showGeosets[2] = false;
    }

    M3Reader write() { return write(options); }

    // Exports the scene's model as it stands now and reads it back. Every call overwrites a.m3,
    // and the reader checks the whole layout before a test sees the file.
    M3Reader write(const ExportOptions::M3& chosen)
    {
        ExportM2toM3(*scene.model(), "a.m3", {.m3 = chosen});
        return M3Reader("a.m3");
    }

    sample::M2 shown = ShownModel();
    // Settings whose effect shows in the file: the bounds shrink to a quarter, and the images move
    // from their own folders to Art\Skins.
    const ExportOptions::M3 options{
        .sphereScale = 0.25f, .texturePath = "Art\\Skins", .latestContent = false};
};

TEST_F(M3, VerticesBonesAndKeysComeBackAsTheModels)
{
    const M3Reader m3 = write();

    // Corner by corner, in the only region, that of the only geoset shown.
    const sample::Mesh& mesh = shown.views[0].geosets[1].mesh;
    // The division's first reference leads to the corners, so its own offset serves as that
    // reference.
    const std::size_t division = m3.list(M3Reader::Model + 112).at(0);
    const std::vector<std::uint16_t> corners = m3.values<std::uint16_t>(division);
    const std::vector<std::uint16_t> boneLookup = m3.values<std::uint16_t>(M3Reader::Model + 124);
    ASSERT_THAT(corners, SizeIs(mesh.triangles.size()));
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        // The list has one element for each byte, so corner 3 begins at element 96. The corner
        // needs no base added, because the only region starts at vertex 0.
        const std::size_t vertex = m3.list(M3Reader::Model + 100).at(corners[corner] * 32);
        const sample::MeshVertex& ours = mesh.vertices[mesh.triangles[corner]];
        EXPECT_EQ(m3.at<Vector3>(vertex), InM3(ours.position));
        EXPECT_THAT(NormalAt(m3, vertex), IsNear(InM3(ours.normal), 0.01f));
        const auto uv = m3.at<std::array<std::int16_t, 2>>(vertex + 24);
        EXPECT_EQ((Vector2{uv[0] / 2048.0f, uv[1] / 2048.0f}), ours.uv);
        EXPECT_EQ((m3.at<std::array<std::uint8_t, 4>>(vertex + 12)), ours.skin.weights);
        const auto lookups = m3.at<std::array<std::uint8_t, 4>>(vertex + 16);
        // A vertex does not name its bones directly: its byte picks an entry of the lookup, and
        // that holds the bone's number in the file, one more than in the model because of the
        // added root. Only two slots are compared, as no vertex here has more bones.
        for (std::size_t slot = 0; slot < 2; ++slot)
            EXPECT_EQ(boneLookup.at(lookups[slot]), ours.skin.bones[slot] + 1);
    }

    EXPECT_THAT(m3.names(M3Reader::Model + 80, 4),
                ElementsAre("a_Bone_Root", "a_Bone0", "a_Bone1_Head", "a_Bone2", "a_Bone3"));
    // The bones of both geosets, and the root above them; not the last bone, which moves none.
    EXPECT_EQ(m3.word(M3Reader::Model + 92), 4u);
    EXPECT_THAT(m3.names(M3Reader::Model + 228, 4),
                ElementsAre("Ref_Hardpoint", "Ref_Hardpoint 01", "Ref_Weapon Right"));
    EXPECT_THAT(m3.names(M3Reader::Model + 16, 8), ElementsAre("Stand", "Stand 01", "Walk"));
    EXPECT_THAT(m3.names(M3Reader::Model + 312, 0), ElementsAre("a_Mat_01", "a_Mat_02"));

    const std::vector<std::size_t> bones = m3.list(M3Reader::Model + 80);
    ASSERT_THAT(bones, SizeIs(shown.bones.size() + 1));
    for (std::size_t index = 0; index < shown.bones.size(); ++index) {
        const sample::M2Bone& ours = shown.bones[index];
        const std::size_t bone = bones[index + 1];
        // Places are stored relative to the parent. For bone 1 under bone 2 that is (1, 2, 4) -
        // (0.5, -1, 2) = (0.5, 3, 2), while the matrix checked below holds the whole pivot,
        // negated. A bone without a parent has -1, which becomes 0, the added root.
        const Vector3 above = ours.parent < 0 ? Vector3() : shown.bones[ours.parent].pivot;
        EXPECT_EQ(m3.at<std::int16_t>(bone + 20), ours.parent + 1) << index;
        EXPECT_EQ(m3.at<Vector3>(bone + 32), ours.pivot - above) << index;
        EXPECT_EQ(m3.at<Vector3>(m3.list(M3Reader::Model + 576).at(index + 1) + 48), -ours.pivot)
            << index;
    }

    const sample::M2Bone& head = shown.bones[1];
    // The model's translation keys are offsets from the rest position, while the file's include
    // it. The key (1, 2, 4) at 700 is thus expected as (1.5, 5, 6); rotations and scales go over
    // unchanged.
    const Vector3 rest = head.pivot - shown.bones[head.parent].pivot;
    ExpectKeys(m3, Walk, bones[2] + 24, head.translation.sequences[Running],
               [rest](Vector3 key) { return key + rest; });
    ExpectKeys(m3, Walk, bones[2] + 60, head.rotation.sequences[Running]);
    ExpectKeys(m3, Walk, bones[3] + 104, shown.bones[2].scale.sequences[Running]);
}

TEST_F(M3, EveryNormalStandsOnTheFaceOfItsWrittenCorners)
{
    // The two squares whose normals are those of their faces.
    Model& model = *scene.model();
    // Must come before the write, which exports the geosets as they are set then. The geoset left
    // out has a tilted normal that does not match its face.
    model.showGeosets[0] = model.showGeosets[2] = true;
    model.showGeosets[1] = false;
    const M3Reader m3 = write();

    const std::size_t division = m3.list(M3Reader::Model + 112).at(0);
    const std::vector<std::uint16_t> corners = m3.values<std::uint16_t>(division);
    const std::vector<std::size_t> vertices = m3.list(M3Reader::Model + 100);
    const std::vector<std::size_t> regions = m3.list(division + 12);
    ASSERT_THAT(regions, SizeIs(2));
    for (const std::size_t region : regions) {
        // Corners count from the first vertex of their region, not of the file, so its number is
        // added below. The second region here starts at vertex 4 and corner 6.
        const std::size_t firstVertex = m3.word(region + 8), firstCorner = m3.word(region + 16);
        for (std::size_t corner = firstCorner; corner < firstCorner + m3.word(region + 20);
             corner += 3) {
            std::array<std::size_t, 3> triangle{};
            for (std::size_t i = 0; i < triangle.size(); ++i)
                triangle[i] = vertices.at((firstVertex + corners.at(corner + i)) * 32);
            const Vector3 first = m3.at<Vector3>(triangle[0]);
            // The direction follows from the order in which the corners were written, so a
            // triangle turned over gives about -1 below instead of 1.
            const Vector3 face = Normalized(
                Cross(m3.at<Vector3>(triangle[1]) - first, m3.at<Vector3>(triangle[2]) - first));
            for (const std::size_t vertex : triangle)
                EXPECT_GT(Dot(Normalized(NormalAt(m3, vertex)), face), 0.99f) << corner;
        }
    }
}

TEST_F(M3, MaterialsAndEmittersHaveTheirImagesAndTracks)
{
    const M3Reader m3 = write();
    const std::vector<std::size_t> materials = m3.list(M3Reader::Model + 312);
    ASSERT_THAT(materials, SizeIs(2));
    // Every one of the 13 slots has a layer, also those without an image, so the first element can
    // be taken without a check.
    const auto layer = [&](std::size_t material, std::size_t slot) {
        return m3.list(materials[material] + 52 + 12 * slot).at(0);
    };
    EXPECT_EQ(m3.word(materials[0] + 20), 3u);
    EXPECT_EQ(m3.text(layer(0, 0) + 4), "");
    // The blended materials leave slot 0 without an image and carry it in both of these slots.
    for (const std::size_t slot : {3, 7}) {
        EXPECT_EQ(m3.text(layer(0, slot) + 4), "Art\\Skins\\Blue.tga");
        // The model's texture shift of (0.5, 0.25) is expected with both signs turned.
        EXPECT_EQ(m3.values<Vector2>(m3.track(0, layer(0, slot) + 180) + 20).at(0),
                  (Vector2{-0.5f, -0.25f}));
        ExpectKeys(m3, Walk, layer(0, slot) + 48, shown.colors[0].opacity.sequences[Running]);
        EXPECT_EQ(m3.text(layer(1, slot) + 4), "Art\\Skins\\Spark.tga");
        EXPECT_EQ(m3.word(layer(1, slot) + 36), 0x1ECu);
    }
    // The file names its images with backslashes; the images themselves must have been written
    // too, below the folder chosen in the options.
    EXPECT_TRUE(IsFile("Art/Skins/Blue.tga") && IsFile("Art/Skins/Spark.tga"));

    const std::size_t emitter = m3.list(M3Reader::Model + 396).at(0);
    // Bone 1 of the model is 2 after the added root. The emitter's material is 1 because the shown
    // geoset took 0.
    EXPECT_THAT(std::pair(m3.word(emitter), m3.word(emitter + 4)), Pair(2, 1));
    // Blue, green, red and alpha, from 0 to 255.
    EXPECT_EQ(m3.word(emitter + 288), 0xFFFF3399);
    EXPECT_EQ(m3.at<float>(emitter + 712), 0.25f);
    // The id of the emitter's last animation reference, the one at 1264, which is number 46 or
    // 0x2E.
    EXPECT_EQ(m3.word(emitter + 1268), 0x0500002Eu);
    EXPECT_THAT(m3.values<float>(m3.track(Walk, emitter + 396) + 20), ElementsAre(0, 30));
}

TEST_F(M3, EveryRecordHoldsItsValuesAtItsOffsets)
{
    Model& model = *scene.model();
    // With all three geosets the emitter's material moves from 1 to 2, and there are several
    // regions and batches to tell apart.
    model.showGeosets.assign(model.showGeosets.size(), true);
    const M3Reader m3 = write();
    const float rootTurn = std::sqrt(0.5f);
    constexpr std::uint32_t Animated = 0x60001, Padding = 0xAAAAAAAA;

    // Collects the expected values with their records' names; the comparison with the file is made
    // once, at the end.
    FileFields fields;
    fields.add("header", 0, {{20, 0u}, {24, Padding}, {28, Padding}});
    // Those of the first sequence exported serve for the model and for every sequence.
    const BoundingSphere& bounds = shown.sequences[1].bounds.value();
    fields.add("MODL", M3Reader::Model, {{12, 0x00180D53u}, {96, 0x0182007Du}});
    AddSphere(fields, "MODL bounds", M3Reader::Model + 136, bounds, options.sphereScale);

    // Element 32 is the second vertex. All its weight is on the first bone, its normal (1, 0, 0)
    // has turned to (0, -1, 0) and so has a 0 as its middle byte, and 2048 stands for a u of 1.
    fields.add("vertex 1", m3.list(M3Reader::Model + 100).at(32),
               {{12, 0xFFu},
                {16, 0u},
                {20, 0x007F007Fu},
                {24, std::int16_t{2048}},
                {26, std::int16_t{0}},
                {28, 0u}});
    const std::size_t division = m3.list(M3Reader::Model + 112).at(0);
    fields.add("DIV_", division, {{48, 1u}});
    // The second geoset hangs on two bones.
    for (std::uint32_t region = 0;
         const auto& [boneCount, firstLookup] :
         {std::pair<std::uint16_t, std::uint16_t>{1, 0}, {2, 1}, {1, 3}}) {
        // Each square adds 4 vertices and 6 corners, so region 2 starts at 8 and 12. The lookups
        // follow on likewise: bone counts of 1, 2 and 1 make the regions start at 0, 1 and 3.
        fields.add("REGN " + std::to_string(region), m3.list(division + 12).at(region),
                   {{0, 0u},
                    {4, 0u},
                    {8, 4 * region},
                    {12, 4u},
                    {16, 6 * region},
                    {20, 6u},
                    {24, boneCount},
                    {26, firstLookup},
                    {28, boneCount},
                    {30, std::uint16_t{0}},
                    {32, 0x0101u}});
        ++region;
    }
    // The third geoset is drawn like the first and shares its material, so a batch's material and
    // its region have different numbers.
    for (std::uint16_t batch = 0; const std::uint16_t material : {0, 1, 0}) {
        fields.add("BAT_ " + std::to_string(batch), m3.list(division + 24).at(batch),
                   {{0, 0u}, {4, batch}, {6, 0u}, {10, material}, {12, std::int16_t{-1}}});
        ++batch;
    }
    fields.add("MSEC", m3.list(division + 36).at(0),
               {{0, 0u}, {4, 0u}, {8, 0x02000001u}, {68, 0.0f}});

    const std::vector<std::size_t> bones = m3.list(M3Reader::Model + 80);
    // The root turns the model's axes to those of the file: z = -√½ and w = √½ are the same
    // quarter turn that the vertices get directly. That is why the bones below it keep the model's
    // own coordinates.
    fields.add("root BONE", bones.at(0),
               {{0, -1},
                {16, 0xA00u},
                {20, std::int16_t{-1}},
                {24, 0u},
                {28, 0x01000002u},
                {64, 0x01000003u},
                {76, -rootTurn},
                {80, rootTurn},
                {96, 1.0f},
                {108, 0x01000005u},
                {112, options.boundScale},
                {124, 1.0f},
                {140, 0u},
                {144, 0x01000006u},
                {148, 1u},
                {152, 1u},
                {156, 0u}});
    // The ids of a bone's animation references carry its number in the file in their third byte,
    // here 2 against the root's 0. Its scale has no keys, so the word at 104 is 0.
    fields.add("head BONE", bones.at(2),
               {{0, -1},
                {16, 0xA00u},
                {28, 0x01020002u},
                {64, 0x01020003u},
                {80, 1.0f},
                {96, 1.0f},
                {104, 0u},
                {108, 0x01020005u},
                {112, 1.0f},
                {124, 1.0f},
                {144, 0x01020006u},
                {148, 1u},
                {152, 1u}});
    // The inverse of the root's turn, row by row, with the translation in the last row, from 48
    // on.
    fields.add("root IREF", m3.list(M3Reader::Model + 576).at(0),
               {{0, 0.0f}, {4, 1.0f}, {16, -1.0f}, {20, 0.0f}, {40, 1.0f}, {48, 0.0f}, {60, 1.0f}});
    // The attachments hang on bones 1, 3 and 0 of the model, each one higher in the file. The
    // counter goes up only in the second check, after the name and the first lookup have used it.
    for (std::size_t point = 0; const std::uint32_t bone : {2, 4, 1}) {
        fields.add("ATT_ " + std::to_string(point), m3.list(M3Reader::Model + 228).at(point),
                   {{0, -1}, {16, bone}});
        fields.add("attachment lookup", m3.list(M3Reader::Model + 240).at(point++),
                   {{0, std::uint16_t{0xFFFF}}});
    }

    // In the order of export, by the model's sequence that each holds.
    for (std::size_t exported = 0; const std::size_t index : {1, 2, Running}) {
        const sample::M2Sequence& source = shown.sequences[index];
        const std::string record = "SEQS " + std::to_string(exported);
        // The count is raised here, so the record's name has to be made before.
        const std::size_t sequence = m3.list(M3Reader::Model + 16).at(exported++);
        fields.add(record, sequence,
                   {{0, -1},
                    {4, -1},
                    {20, 0u},
                    {24, source.length},
                    {28, source.moveSpeed},
                    {32, 0u},
                    {36, source.blendTime},
                    {40, 1u},
                    {44, 1u},
                    {48, 100u},
                    {52, 0u},
                    {84, 0u}});
        AddSphere(fields, record + " bounds", sequence + 56, bounds, options.sphereScale);
    }
    const std::size_t collection = m3.list(M3Reader::Model + 28).at(Walk);
    // The group of a sequence holds the number of its track collection, which is the sequence's
    // own number.
    fields.add("STG_", m3.list(m3.list(M3Reader::Model + 40).at(Walk) + 12).at(0),
               {{0, static_cast<std::uint32_t>(Walk)}});
    const std::size_t idSet = m3.list(M3Reader::Model + 68).at(Walk);
    fields.add("STS_", idSet,
               {{12, -1}, {16, -1}, {20, -1}, {24, std::int16_t{-1}}, {26, std::int16_t{0}}});
    // The list of ids kept beside a collection must repeat the collection's own, in the same
    // order.
    EXPECT_EQ(m3.values<std::uint32_t>(idSet), m3.values<std::uint32_t>(collection + 20));
    // The end time is the sequence's 700 even for the float track, though the model's float keys
    // stop at 350 and 100.
    for (const std::size_t list : {48, 72, 84, 108})
        fields.add("track header", m3.list(collection + list).at(0), {{12, 1u}, {16, 700u}});
    // The end of the sequence is an event, kept as the value of the collection's first event
    // track.
    const std::size_t event = m3.list(m3.list(collection + 48).at(0) + 20).at(0);
    EXPECT_EQ(m3.text(event), "Evt_SeqEnd");
    fields.add("EVNT", event,
               {{12, -1},
                {16, std::int16_t{-1}},
                {18, std::int16_t{0}},
                {20, 1.0f},
                {24, 0.0f},
                {40, 1.0f},
                {60, 1.0f},
                {80, 1.0f},
                {84, 4u},
                {88, 0u}});

    struct Material {
        std::uint32_t flags, blend, cutout;
        /// Its layers of slots 0, 3 and 7; the others have the usual flags and no image.
        std::array<std::uint32_t, 3> layerFlags;
        std::array<const char*, 3> images;
        bool hasAlphaMask;
    };
    // Red serves the two opaque squares, Blue the blended one and Spark the emitter. The opaque
    // material has its image in slot 0 alone, the others in slots 3 and 7, and the emitter's
    // differs from Blue's in the flags of those two layers as well.
    const Material materials[] = {
        {0x10, 0, 1, {0xEC, 0xEC, 0xEC}, {"Art\\Skins\\Red.tga", "", ""}, false},
        {0, 3, 16, {0xEC, 0xEC, 0xEC}, {"", "Art\\Skins\\Blue.tga", "Art\\Skins\\Blue.tga"}, true},
        {0,
         3,
         16,
         {0xEC, 0x1EC, 0x1EC},
         {"", "Art\\Skins\\Spark.tga", "Art\\Skins\\Spark.tga"},
         true}};
    // Where the animation references of a layer begin, for the fields 1 to 12.
    constexpr std::size_t LayerFields[] = {16, 48, 68, 116, 136, 164, 180, 208, 244, 272, 292, 312};
    for (std::uint32_t index = 0;
         const auto& [flags, blend, cutout, layerFlags, images, hasAlphaMask] : materials) {
        const std::string name = "material " + std::to_string(index);
        fields.add("MATM of " + name, m3.list(M3Reader::Model + 300).at(index),
                   {{0, 1u}, {4, index}});
        const std::size_t material = m3.list(M3Reader::Model + 312).at(index);
        fields.add("MAT_ " + name, material,
                   {{12, 0u},
                    {16, flags},
                    {20, blend},
                    {40, cutout},
                    {44, 1.0f},
                    {48, 1.0f},
                    {208, 0u},
                    {212, 2u},
                    {216, 2u},
                    {220, 2u},
                    {224, 0u},
                    {232, 0x03000001u | index << 16},
                    {252, 0x03000002u | index << 16}});
        for (std::uint32_t slot = 0; slot < 13; ++slot) {
            const std::string record = "LAYR " + std::to_string(slot) + " of " + name;
            const std::size_t layer = m3.list(material + 52 + 12 * slot).at(0);
            // Maps the slots that may have an image to their places in the arrays above; 3 means
            // that the slot has the common values.
            const std::size_t place = slot == 0 ? 0 : slot == 3 ? 1 : slot == 7 ? 2 : 3;
            const std::uint32_t layerFlag = place < 3 ? layerFlags[place] : 0xEC;
            EXPECT_EQ(m3.text(layer + 4), place < 3 ? images[place] : "") << record;
            fields.add(record, layer,
                       {{0, 0u},
                        {36, layerFlag},
                        {40, 0u},
                        {44, slot == 7 && hasAlphaMask ? 2u : 0u},
                        {56, 1.0f},
                        {60, 1.0f},
                        {92, -1},
                        {252, 1.0f},
                        {256, 1.0f},
                        {332, -1}});
            // The id is put together from the material, the slot and the field's number: field 2
            // of slot 7 in material 1 has 0x04010702. It lies 4 bytes after the start of its
            // reference.
            for (std::uint32_t field = 1; const std::size_t offset : LayerFields)
                fields.add(record, layer,
                           {{offset + 4, 0x04000000u | index << 16 | slot << 8 | field++}});
        }
        ++index;
    }
    // The opacity keys of the second geoset's color make this reference animated.
    fields.add("LAYR 7 of material 1",
               m3.list(m3.list(M3Reader::Model + 312).at(1) + 52 + 12 * 7).at(0), {{48, Animated}});

    const std::size_t emitter = m3.list(M3Reader::Model + 396).at(0);
    // Mostly the emitter's own numbers, but some are derived: the sizes 0.1, 0.2 and 0.3 are
    // expected doubled, the speed's variation as 0.5 * 2 = 1, and the image cells as 4 by 2 with a
    // height of 1 / 2. The color 0x806699CC is the second one, its alpha of 0.5 rounded up to
    // 0x80.
    fields.add("PAR_", emitter,
               {{0, 2},
                {4, 2},
                {16, 2.0f},
                {36, 1.0f},
                {48, 1u},
                {100, 3.0f},
                {120, 3.0f},
                {140, 1.5f},
                {188, 2.0f},
                {192, 0.5f},
                {196, 1.0f},
                {200, 0.5f},
                {204, 0.5f},
                {216, 0.2f},
                {220, 0.4f},
                {224, 0.6f},
                {308, 0x806699CCu},
                {328, 0x40CC6633u},
                {340, 2.0f},
                {348, 1.0f},
                {352, 1.0f},
                {360, 1u},
                {392, 1000u},
                {404, 30.0f},
                {416, 2u},
                {428, 4.0f},
                {432, 5.0f},
                {576, 1u},
                {588, 0.0f},
                {592, 6.0f},
                {596, 6.0f},
                {708, std::uint16_t{4}},
                {710, std::uint16_t{2}},
                {716, 0.5f},
                {1188, 0x210000u}});
    constexpr std::size_t EmitterFields[] = {
        8,   28,  52,  72,   92,   112,  132,  152,  208,  244,  280,  300,  320,  396, 420, 456,
        492, 512, 540, 580,  620,  640,  660,  684,  776,  796,  820,  840,  864,  884, 908, 928,
        952, 972, 996, 1016, 1040, 1060, 1084, 1104, 1128, 1148, 1168, 1216, 1236, 1264};
    // The references are numbered from 1 in the order of their offsets, so leaving one out would
    // shift the ids of all after it. Only the rate, at 396, has keys; the others must have 0 as
    // their first word.
    for (std::uint32_t field = 1; const std::size_t offset : EmitterFields) {
        fields.add("PAR_", emitter, {{offset + 4, 0x05000000u | field}});
        if (offset != 396)
            fields.add("PAR_", emitter, {{offset, 0u}});
        ++field;
    }

    fields.expect(m3.file());
}

TEST_F(M3, AFileWithoutSequencesOrGeometryIsWellFormed)
{
    // Hides the last geoset still shown, while the filter below names a sequence that the model
    // does not have.
    scene.model()->showGeosets[1] = false;
    const M3Reader m3 =
        write({.sphereScale = options.sphereScale, .anims = {99}, .animNames = {"Gone"}});
    // The sequences, vertices, materials and emitters are all expected to be empty, so the emitter
    // goes too, although nothing has hidden it. The reader has already checked that the remaining
    // blocks fit together.
    for (const std::size_t reference : {16, 100, 312, 396})
        EXPECT_THAT(m3.list(M3Reader::Model + reference), IsEmpty());
    // Without a sequence the model has the bounds of its header, of the two spheres there.
    FileFields bounds;
    AddSphere(bounds, "MODL bounds", M3Reader::Model + 136, shown.boundSphere.value(),
              options.sphereScale);
    bounds.expect(m3.file());

    const std::string earlier = ReadText("a.m3");
    // The export has to fail for want of this file, and to do so without touching the M3 that an
    // earlier export left under the same name.
    scene.model()->lodName = "Gone.skin";
    EXPECT_THROW(write(), std::runtime_error);
    EXPECT_EQ(ReadText("a.m3"), earlier);
}

} // namespace
} // namespace lumbrix::test
