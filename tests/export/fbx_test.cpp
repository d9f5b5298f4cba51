/*
 * Exports models to FBX, lets Blender and assimp read the file back, and holds their findings
 * against the model. ExpectSamePoses writes Beast.fbx into the working folder, compares the posed
 * vertices and returns Blender's report, from which the tests check further values. The assimp
 * checks read that same file, so they have to come after the export. CompareWithBlender and
 * CompareWithAssimp gather lists of read and expected values, which ExpectSameValues then
 * compares. One test looks at the animation stacks directly, without a file.
 */
#include "assimp_reader.h"
#include "export/export_geometry.h"
#include "export/export_skeleton.h"
#include "export/fbx/fbx_animation.h"
#include "export/fbx/modelexport_fbx.h"
#include "platform/archive_name.h"
#include "read_back.h"
#include "sample/models/names.h"
#include "scene/scene_fixture.h"
#include "support/math_matchers.h"
#include "support/tools.h"

#include <fmt/core.h>

#include <charconv>
#include <set>
#include <span>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

/// The lines of blender_report.py by their first word, without it.
using Report = std::map<std::string, std::vector<std::string>>;

// Lines with the same first word keep their order, which the vertex checks rely on, since those
// lines are matched to the model's vertices by position. What Blender prints for itself may land
// in the report too, under first words that nobody looks up.
Report ImportInBlender(const fs::path& file, const std::vector<std::string>& moments)
{
    // What follows the bare `--` goes to the script and not to Blender. The exit code makes an
    // exception in the script end Blender with 1, which would otherwise end normally, and the
    // factory startup keeps a user's own settings out.
    std::vector<std::string> command = {
        "blender", "--background", "--factory-startup", "--python-exit-code",
        "1",       "--python",     BLENDER_REPORT,      "--",
        file};
    command.insert(command.end(), moments.begin(), moments.end());
    const std::string output = RunTool(command);

    Report report;
    // The views point into `output`, so the report copies what it keeps into strings of its own.
    for (const std::string_view line : SplitLines(output)) {
        if (const std::size_t blank = line.find(' '); blank != std::string_view::npos)
            report[std::string(line.substr(0, blank))].emplace_back(line.substr(blank + 1));
    }
    return report;
}

// Throws when the line has fewer than three words, and ignores further ones.
Vector3 ThreeNumbers(std::string_view line)
{
    const std::vector<std::string_view> words = Split(line, ' ');
    return {LeadingFloat(words.at(0)), LeadingFloat(words.at(1)), LeadingFloat(words.at(2))};
}

/// Exports, and expects Blender to deform the mesh as we do at several times of each animation.
Report ExpectSamePoses(Model& model, const std::vector<std::string>& animations,
                       const std::vector<std::uint32_t>& percents = {0, 23, 50, 81})
{
    const fs::path file = fs::absolute("Beast.fbx");
    ExportM2toFBX(model, file, {}, "");

    std::vector<std::string> moments;
    std::vector<AnimTime> times;
    // The names must stand in the order of `model.anims`, from its first on, because the position
    // of a name picks the animation whose length is used.
    for (int anim = 0; anim < std::ssize(animations); ++anim) {
        for (const std::uint32_t percent : percents) {
            // Multiplied before it is divided, as these are whole numbers: 23 percent of 1000 ms
            // is 23000 / 100 = 230, while 23 / 100 would already be 0.
            times.push_back({anim, model.anims[anim].length() * percent / 100});
            // This text, such as "Stand:230", is both an argument of the script and the first word
            // of the lines it prints for that moment.
            moments.push_back(fmt::format("{}:{}", animations[anim], times.back().time));
        }
    }

    // One run of Blender serves all moments, so the model is posed afterwards, moment by moment,
    // to match.
    Report report = ImportInBlender(file, moments);
    for (std::size_t i = 0; i < moments.size(); ++i) {
        // The global clock and the pose both stay at the last moment once the loop is done.
        globalTime = times[i].time;
        model.pose(times[i]);
        float farthest = 0;
        for (std::size_t vertex = 0; vertex < model.vertices.size(); ++vertex) {
            // A moment missing from the report yields an empty list here, and `at` then throws
            // instead of comparing nothing. Blender's places are in the model's own units, so no
            // FbxScale is applied.
            const Vector3 theirs = ThreeNumbers(report[moments[i]].at(vertex));
            farthest = std::max(farthest, (theirs - model.vertices[vertex]).length());
        }
        // Only the worst vertex counts, with one message per moment. The limit is a hundredth of
        // the model's radius, so 0.02 for a radius of 2.
        EXPECT_LT(farthest, model.rad / 100) << moments[i];
    }
    return report;
}

TEST_F(GlTest, BlenderAndAssimpImportTheCreatureFromFbx)
{
    const SampleGame game;
    Model model(sample::CreatureModel, true);
    const TextureRef skin(
        fmt::format("{}\\{}.blp", FolderOf(sample::CreatureModel), sample::CreatureSkins[0]));
    // The slot gets both the texture and its name, since the image that the export writes is
    // expected under the stem of `skin.name()`.
    model.replaceTextures[TextureType::CreatureSkin1] = skin;
    model.renameTexture(TextureType::CreatureSkin1, skin.name());

    Report report = ExpectSamePoses(model, {"Stand", "Walk", "AttackUnarmed"});
    const std::string triangles = std::to_string(model.indices.size() / 3);
    const std::string image = StemOf(skin.name()) + ".tga";
    EXPECT_THAT(report["triangles"], ElementsAre(triangles));
    // The blank after the name ends the word, so a longer name that begins with Head does not
    // match.
    EXPECT_THAT(report["bone"],
                AllOf(SizeIs(model.bones.size()), Contains(StartsWith("Beast_bone_Head "))));
    EXPECT_THAT(report["action"], UnorderedElementsAre("Stand", "Walk", "AttackUnarmed"));
    EXPECT_THAT(report["texture"],
                Contains(EndsWith(fmt::format(" {} {} {}", image, skin.width(), skin.height()))));
    // Each line holds a vertex number and then u and v, so a corner finds its vertex by number. A
    // v of 0.25 in the model has to arrive as 0.75.
    for (const std::string& corner : report["uv"]) {
        const auto [vertex, u, v] = ThreeNumbers(corner);
        const Vector2 ours = model.origVertices.at(static_cast<std::size_t>(vertex)).texcoords;
        ASSERT_THAT((Vector3{u, 1 - v}), IsNear({ours.x, ours.y})) << "v runs upwards in FBX";
    }

    EXPECT_THAT(RunTool({"assimp", "info", "Beast.fbx", "--raw"}),
                AllOf(ContainsRegex("Faces: +" + triangles), ContainsRegex("Animations: +3"),
                      HasSubstr(image)));
}

class Fbx : public SceneTest {
protected:
    /// Its root, which is not its first bone, lies off the origin and right below the other.
    static sample::M2 Spinner()
    {
        // Bone 0 hangs below bone 1, so a parent comes after its child in the list. Two sequences
        // share the id 7, and the second of them is exported as Unknown_71. The third has no keys
        // and gives no animation.
        sample::M2 model{.textures = {{"Red.blp"}},
                         .sequences = {{.id = 7}, {.id = 7}, {.id = 8}},
                         .bones = {{.parent = 1, .pivot = {0, 0, 3}}, {.pivot = {0, 0, 2}}}};
        model.add(sample::Quad().boundTo(0));
        // The first sequence moves both bones and doubles the root's scale, so the child's
        // movement has to pass through a parent that moves and grows.
        model.bones[1].translation.keys(0, {{0, {}}, {1000, {1, 0, 0}}});
        model.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 1, 0}}});
        model.bones[1].scale.keys(0, {{0, {1, 1, 1}}, {1000, {2, 2, 2}}});
        std::vector<sample::Key<Quaternion>> spin;
        // Gives 21 keys, 18 degrees apart: 0.36 * 50 = 18, and 0.36 * 1000 = 360 at the end. They
        // belong to the second sequence, apart from the movements and the scale.
        for (std::uint32_t time = 0; time <= 1000; time += 50)
            spin.push_back({time, sample::Turn(sample::AxisZ, 0.36f * time)});
        model.bones[0].rotation.keys(1, spin);
        return model;
    }
};

TEST_F(Fbx, AMovingRootAndAFullTurnArriveInBlender)
{
    ExpectSamePoses(show(Spinner()), {"Unknown_7", "Unknown_71"});
}

TEST_F(Fbx, AnglesNeverJumpAndAnimationsAreChosenByName)
{
    const Model& model = show(Spinner());
    EXPECT_THAT(BuildFbxStacks(model, ""), SizeIs(2)) << "the third animation has no keys";
    // The name has to match in case as well.
    EXPECT_THAT(BuildFbxStacks(model, "unknown_7"), IsEmpty());

    const std::vector<fbx::AnimationStack> stacks = BuildFbxStacks(model, "Unknown_71");
    ASSERT_THAT(stacks, SizeIs(1));
    const fbx::Curves& spin = stacks[0].curves.at(1);
    ASSERT_THAT(spin.times, SizeIs(21));
    // Steps of 18 degrees pass the limit of 19. Were the angle wrapped at 180, the step from 180
    // to 198 would read as 180 to -162, a jump of 342.
    for (const std::vector<float>& angles : spin.values) {
        for (std::size_t key = 1; key < angles.size(); ++key)
            EXPECT_NEAR(angles[key], angles[key - 1], 19) << key;
    }
}

/// By the bone's role, or else its number.
std::string BoneName(const Model& model, int bone)
{
    // Has to give the same names as the exporter, because bones are looked up by them in both
    // tools' output. A bone 5 without a role becomes Beast_bone_5.
    const std::string_view role = model.keyBoneName(bone);
    return role.empty() ? fmt::format("Beast_bone_{}", bone) : fmt::format("Beast_bone_{}", role);
}

/// The words of a line that follow its first `skipped`, numbers as numbers.
Values ValuesOf(std::string_view line, std::size_t skipped = 0)
{
    Values values;
    const std::vector<std::string_view> words = Split(line, ' ');
    // The line must have at least `skipped` words, or the subspan is out of range.
    for (const std::string_view word : std::span(words).subspan(skipped)) {
        float number = 0;
        const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
        // A word counts as a number only when it is read to its end: "1.5" does, while "3abc" and
        // "Beast_0" stay text.
        if (error == std::errc() && end == word.end())
            values.emplace_back(number);
        else
            values.emplace_back(std::string(word));
    }
    return values;
}

/// What the mesh, its materials and its bones take from the model, as Blender reads them.
std::vector<Comparison> CompareWithBlender(const Model& model, const Report& report)
{
    // The code below reaches these by their index, so their order must stay in step with it.
    std::vector<Comparison> comparisons{{"rest places"}, {"normals"},  {"texture coordinates"},
                                        {"polygons"},    {"textures"}, {"bones"}};
    for (const std::string& line : report.at("vertex"))
        AppendAll(comparisons[0].read, ValuesOf(line));
    for (const ModelVertex& vertex : model.origVertices)
        Append(comparisons[0].expected, vertex.pos);

    // Blender gives a normal and texture coordinates to each corner of each polygon.
    for (const std::string& line : report.at("normal")) {
        // The vertex number at the front is left out of the values, as it serves to find the
        // expected normal instead.
        AppendAll(comparisons[1].read, ValuesOf(line, 1));
        Append(comparisons[1].expected, model.origVertices.at(LeadingInt(line)).normal);
    }
    for (const std::string& line : report.at("uv")) {
        AppendAll(comparisons[2].read, ValuesOf(line, 1));
        const Vector2 uv = model.origVertices.at(LeadingInt(line)).texcoords;
        Append(comparisons[2].expected, Vector2{uv.x, 1 - uv.y});
    }

    for (const std::string& line : report.at("polygon"))
        AppendAll(comparisons[3].read, ValuesOf(line));
    // The image's size follows its name.
    for (const std::string& line : report.at("texture")) {
        const Values words = ValuesOf(line);
        // Keeps the material and the image name. The minimum stops at the end of a line that has
        // fewer words.
        comparisons[4].read.insert(comparisons[4].read.end(), words.begin(),
                                   words.begin() + std::min<std::ptrdiff_t>(2, std::ssize(words)));
    }
    for (const auto& [index, pass, indices] : DrawnPasses(model)) {
        const std::string material = fmt::format("Beast_{}", index);
        // Each polygon is expected as its material and then its three vertices: the first triangle
        // 0, 1, 2 of pass 4 gives Beast_4, 0, 1, 2. The numbers become floats because ValuesOf
        // yields floats.
        for (std::size_t corner = 0; corner < indices.size(); corner += 3) {
            comparisons[3].expected.emplace_back(material);
            for (const std::uint16_t vertex : indices.subspan(corner, 3))
                comparisons[3].expected.emplace_back(static_cast<float>(vertex));
        }
        comparisons[4].expected.insert(comparisons[4].expected.end(),
                                       {material, StemOf(model.TextureList.at(pass.tex)) + ".tga"});
    }

    // Blender lists the bones from the root down; they are taken by their names.
    const auto nameOf = [&](int bone) { return bone < 0 ? "-" : BoneName(model, bone); };
    for (int bone = 0; bone < std::ssize(model.bones); ++bone) {
        const std::string name = nameOf(bone);
        // The blank keeps Beast_bone_1 from finding the line of Beast_bone_10.
        const auto line = std::ranges::find_if(report.at("bone"), [&](const std::string& line) {
            return line.starts_with(name + ' ');
        });
        // A bone that Blender lacks adds nothing here but is still expected below, so the two
        // lists differ and the comparison fails.
        if (line != report.at("bone").end())
            AppendAll(comparisons[5].read, ValuesOf(*line));
        comparisons[5].expected.insert(comparisons[5].expected.end(),
                                       {name, nameOf(model.bones[bone].parent)});
        Append(comparisons[5].expected, model.bones[bone].pivot);
    }
    return comparisons;
}

/// A turn is the same with all four numbers negated.
Values TurnWithPositiveW(Values turn)
{
    // The fourth number is w. Both sides of a comparison go through this, so {0, 0, 0.6, -0.8} and
    // {0, 0, -0.6, 0.8} count as the same turn.
    if (std::get<float>(turn.at(3)) < 0) {
        for (auto& number : turn)
            number = -std::get<float>(number);
    }
    return turn;
}

/// The keys of a track as assimp gives them, at the times of the track's own keys: assimp adds
/// keys where the other channels of the bone have some.
template <class Track, class Convert>
Comparison CompareKeys(const fs::path& dump, const std::string& bone, const std::string& kind,
                       const Track& track, Convert convert)
{
    Comparison comparison{fmt::format("{} keys of {}", kind, bone)};
    const std::string list = fmt::format("//NodeAnim[@node='{0}']/{1}KeyList/{1}Key", bone, kind);
    const auto keys = track.keys(0);
    // A track without keys in the first animation gives an empty comparison, which
    // CompareWithAssimp drops.
    if (keys.empty())
        return comparison;
    const Values times = XmlNumbers(dump, list + "/@time");
    const Values values = XmlNumbers(dump, list + "/text()");
    // How many numbers each key has, three for a place or scale and four for a turn: 80 values at
    // 20 times make 4.
    const std::size_t size = values.size() / times.size();
    const float ticksPerSecond = std::get<float>(XmlNumbers(dump, "//Animation/@tick_cnt").at(0));

    for (std::size_t key = 0; key < keys.size(); ++key) {
        // Track times are in milliseconds, so 500 ms at 24 ticks per second is tick 12. The search
        // below allows for rounding.
        const float tick = static_cast<float>(keys.time(key)) / 1000 * ticksPerSecond;
        const auto at = std::ranges::find_if(times, [&](const auto& time) {
            return std::abs(std::get<float>(time) - tick) < 1e-3f;
        });
        // Added before the key is known to be found, so a key missing from the file leaves the
        // lists unequal.
        AppendAll(comparison.expected, convert(keys.value(key)));
        if (at != times.end()) {
            // The values lie in one flat list, so with three numbers per key those of the third
            // time begin at 2 * 3 = 6.
            const auto first = values.begin() + (at - times.begin()) * size;
            const Values read(first, first + size);
            AppendAll(comparison.read, size == 4 ? TurnWithPositiveW(read) : read);
        }
    }
    return comparison;
}

/// What the materials, the skeleton and the keys take from the model, as assimp reads them.
std::vector<Comparison> CompareWithAssimp(const Model& model, const fs::path& dump)
{
    const auto material = [&](const std::string& key) {
        return fmt::format("//MatProperty[@key='{}']/text()", key);
    };
    std::vector<Comparison> comparisons{
        {"material names", XmlWords(dump, material("?mat.name"))},
        {"ambient colours", XmlNumbers(dump, material("$clr.ambient"))},
        {"diffuse colours", XmlNumbers(dump, material("$clr.diffuse"))},
        {"textures", XmlWords(dump, material("$tex.file"))},
        {"parents and places at rest"},
    };
    std::vector<Comparison> keyComparisons;
    for (const auto& [index, pass, indices] : DrawnPasses(model)) {
        comparisons[0].expected.emplace_back(fmt::format("Beast_{}", index));
        // Ambient and diffuse are the same for each pass, whatever the model's own colours are.
        Append(comparisons[1].expected, Vector3{0.7f, 0.7f, 0.7f});
        Append(comparisons[2].expected, Vector3{1, 1, 1});
        comparisons[3].expected.emplace_back(StemOf(model.TextureList.at(pass.tex)) + ".tga");
    }

    for (int bone = 0; bone < std::ssize(model.bones); ++bone) {
        const Bone& source = model.bones[bone];
        const std::string name = BoneName(model, bone),
                          node = fmt::format("//Node[@name='{}']", name);
        // In the dump a node's children sit in a list element, so the parent node is two steps up.
        AppendAll(comparisons[4].read, XmlWords(dump, fmt::format("string({}/../../@name)", node)));
        const Values matrix = XmlNumbers(dump, node + "/Matrix4/text()");
        // The matrix is written row by row, with the place in the last column: numbers 3, 7 and 11
        // of the sixteen.
        for (const std::size_t row : {0, 1, 2})
            comparisons[4].read.push_back(matrix.at(4 * row + 3));
        comparisons[4].expected.emplace_back(source.parent < 0 ? "Beast"
                                                               : BoneName(model, source.parent));
        // Assimp's node matrices are relative to the parent, so this takes the offset from it,
        // where Blender's bones are held against the pivot itself.
        const Vector3 offset = GetBonePosition(model, bone);
        Append(comparisons[4].expected, offset * FbxScale);

        // Bones turn by the conjugate of their keys.
        keyComparisons.push_back(
            CompareKeys(dump, name, "Position", source.trans, [&](Vector3 move) {
                // A key replaces the node's place at rest instead of adding to it, so the offset
                // belongs in each expected key.
                const Vector3 place = (move + offset) * FbxScale;
                return Values{place.x, place.y, place.z};
            }));
        keyComparisons.push_back(
            CompareKeys(dump, name, "Rotation", source.rot, [](Quaternion turn) {
                // Brought to length 1 first, so the comparison is about the turn and not the
                // length of the stored key.
                turn.normalize();
                return TurnWithPositiveW({-turn.x, -turn.y, -turn.z, turn.w});
            }));
        keyComparisons.push_back(
            CompareKeys(dump, name, "Scaling", source.scale, [](Vector3 scale) {
                // A scale is a ratio and so takes no FbxScale, unlike the places.
                return Values{scale.x, scale.y, scale.z};
            }));
    }
    std::ranges::copy_if(keyComparisons, std::back_inserter(comparisons),
                         [](const Comparison& keys) { return !keys.expected.empty(); });
    return comparisons;
}

TEST_F(Fbx, BlenderAndAssimpGiveBackEveryValue)
{
    Model& model = show(DistinctModel());
    // Blender turns a bone through its angles, not as the view does, so only where each turn
    // holds a key of its own do the two agree.
    const Report report = ExpectSamePoses(model, {KeyedAnimations(model).at(0).name}, {0, 70, 90});
    ExpectSameValues(CompareWithBlender(model, report));

    // The triangles are taken at rest, whatever pose the comparison above left behind, and
    // enlarged because assimp gives places in the file's units.
    ExpectSameTriangles(ReadWithAssimp("Beast.fbx"), TrianglesOf(InitCommon(scene.root, true)),
                        Matrix::newScale({FbxScale, FbxScale, FbxScale}));
    ExpectSameValues(CompareWithAssimp(model, AssimpDump("Beast.fbx")));
}

TEST_F(Fbx, EveryCurveIsFlaggedAsItsTrackInterpolates)
{
    // Each bone has a linear and a cubic track.
    sample::M2 spinner = Spinner();
    // Sets the keys of two tracks again with a new interpolation. The root's translation and the
    // child's turn stay linear.
    for (auto& [track, interpolation] :
         {std::pair{&spinner.bones[0].translation, Interpolation::Bezier},
          {&spinner.bones[1].scale, Interpolation::Hermite}})
        track->keys(0, track->sequences.at(0), interpolation);
    const Model& model = show(spinner);
    const fs::path file = fs::absolute("Beast.fbx");
    ExportM2toFBX(model, file, {}, "");
    const Report report = ImportInBlender(file, {});

    // The kinds of all keys of a bone's channel, in every animation and on every axis.
    using Kinds = std::map<std::string, std::set<std::string>>;
    Kinds read, expected;
    for (const std::string& line : report.at("keys")) {
        const std::vector<std::string_view> words = Split(line, ' ');
        // The first two words name the bone and channel, and the kinds start at the fourth.
        // Because they go into a set, a single key of another kind is enough to make it differ.
        read[fmt::format("{} {}", words.at(0), words.at(1))].insert(words.begin() + 3, words.end());
    }
    const std::map<Interpolation, std::string> kindOf = {{Interpolation::Linear, "linear"},
                                                         {Interpolation::Hermite, "cubic"},
                                                         {Interpolation::Bezier, "cubic"}};
    // For the spinner this expects bone 0 with a cubic T and a linear R, and bone 1 with a linear
    // T and a cubic S.
    for (int index = 0; index < std::ssize(model.bones); ++index) {
        const Bone& bone = model.bones[index];
        for (const auto& [channel, type, hasKeys] :
             {std::tuple{"T", bone.trans.type, bone.trans.sizes > 0},
              {"R", bone.rot.type, bone.rot.sizes > 0},
              {"S", bone.scale.type, bone.scale.sizes > 0}}) {
            if (hasKeys)
                expected[fmt::format("{} {}", BoneName(model, index), channel)] = {kindOf.at(type)};
        }
    }
    // Comparing whole maps also catches a channel that has keys in the file but none in the model.
    EXPECT_EQ(read, expected);
}

} // namespace
} // namespace lumbrix::test
