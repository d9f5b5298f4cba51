#include "export/fbx/fbx_animation.h"
#include "export/fbx/modelexport_fbx.h"
#include "platform/archive_name.h"
#include "sample/models/names.h"
#include "scene/scene_fixture.h"
#include "support/math_matchers.h"
#include "support/tools.h"

#include <fmt/core.h>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// The lines of blender_report.py by their first word, without it.
using Report = std::map<std::string, std::vector<std::string>>;

Report ImportInBlender(const fs::path& file, const std::vector<std::string>& moments)
{
    std::vector<std::string> command = {
        "blender", "--background", "--factory-startup", "--python-exit-code",
        "1",       "--python",     BLENDER_REPORT,      "--",
        file};
    command.insert(command.end(), moments.begin(), moments.end());
    const std::string output = RunTool(command);

    Report report;
    for (const std::string_view line : SplitLines(output)) {
        if (const std::size_t blank = line.find(' '); blank != std::string_view::npos)
            report[std::string(line.substr(0, blank))].emplace_back(line.substr(blank + 1));
    }
    return report;
}

Vector3 ThreeNumbers(std::string_view line)
{
    const std::vector<std::string_view> words = Split(line, ' ');
    return {LeadingFloat(words.at(0)), LeadingFloat(words.at(1)), LeadingFloat(words.at(2))};
}

/// Exports, and expects Blender to deform the mesh as we do at several times of each animation.
Report ExpectSamePoses(Model& model, const std::vector<std::string>& animations)
{
    const fs::path file = fs::absolute("Beast.fbx");
    ExportM2toFBX(model, file, {}, "");

    std::vector<std::string> moments;
    std::vector<AnimTime> times;
    for (int anim = 0; anim < std::ssize(animations); ++anim) {
        for (const std::uint32_t percent : {0, 23, 50, 81}) {
            times.push_back({anim, model.anims[anim].length() * percent / 100});
            moments.push_back(fmt::format("{}:{}", animations[anim], times.back().time));
        }
    }

    Report report = ImportInBlender(file, moments);
    for (std::size_t i = 0; i < moments.size(); ++i) {
        globalTime = times[i].time;
        model.pose(times[i]);
        float farthest = 0;
        for (std::size_t vertex = 0; vertex < model.vertices.size(); ++vertex) {
            const Vector3 theirs = ThreeNumbers(report[moments[i]].at(vertex));
            farthest = std::max(farthest, (theirs - model.vertices[vertex]).length());
        }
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
    model.replaceTextures[TextureType::CreatureSkin1] = skin;
    model.renameTexture(TextureType::CreatureSkin1, skin.name());

    Report report = ExpectSamePoses(model, {"Stand", "Walk", "AttackUnarmed"});
    const std::string triangles = std::to_string(model.indices.size() / 3);
    const std::string image = StemOf(skin.name()) + ".tga";
    EXPECT_THAT(report["triangles"], ElementsAre(triangles));
    EXPECT_THAT(report["bone"], AllOf(SizeIs(model.bones.size()), Contains("Beast_bone_Head")));
    EXPECT_THAT(report["action"], UnorderedElementsAre("Stand", "Walk", "AttackUnarmed"));
    EXPECT_THAT(report["texture"],
                Contains(fmt::format("{} {} {}", image, skin.width(), skin.height())));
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
        sample::M2 model{.textures = {{"Red.blp"}},
                         .sequences = {{.id = 7}, {.id = 7}, {.id = 8}},
                         .bones = {{.parent = 1, .pivot = {0, 0, 3}}, {.pivot = {0, 0, 2}}}};
        model.add(sample::Quad().boundTo(0));
        model.bones[1].translation.keys(0, {{0, {}}, {1000, {1, 0, 0}}});
        model.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 1, 0}}});
        model.bones[1].scale.keys(0, {{0, {1, 1, 1}}, {1000, {2, 2, 2}}});
        std::vector<sample::Key<Quaternion>> spin;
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
    EXPECT_THAT(BuildFbxStacks(model, "unknown_7"), IsEmpty());

    const std::vector<fbx::AnimationStack> stacks = BuildFbxStacks(model, "Unknown_71");
    ASSERT_THAT(stacks, SizeIs(1));
    const fbx::Curves& spin = stacks[0].curves.at(1);
    ASSERT_THAT(spin.times, SizeIs(21));
    for (const std::vector<float>& angles : spin.values) {
        for (std::size_t key = 1; key < angles.size(); ++key)
            EXPECT_NEAR(angles[key], angles[key - 1], 19) << key;
    }
}

} // namespace
} // namespace lumbrix::test
