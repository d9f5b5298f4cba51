/*
 * Reads models straight from built bytes and checks axes, limits and the handling of damage. Many
 * tests start from one model with an entry in every table, spoil part of it and read it back.
 * Reading answers damage in two ways: it throws FormatError when the model cannot be shown, and
 * otherwise drops, cuts or resets the entry. ReadModelView builds the passes on top of a model
 * already read.
 */
#include "model_fixture.h"
#include "platform/scope_exit.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Has something in every table.
M2 Everything()
{
    M2 m2{.textures = {{"A.blp"}, {.type = TextureType::Cape}},
          .sequences = {{}, {.id = 4, .variation = 1, .external = true}},
          .globalSequences = {500},
          .bones = {{.role = KeyBone::Root}, {.parent = 0, .pivot = {1, 2, 3}}},
          .colors = {{}},
          .transparency = {0.5f},
          .textureAnimations = {{}},
          .attachments = {{AttachmentPoint::Helmet, 1, {1, 2, 3}}},
          .events = {{}},
          .lights = {{.bone = 1, .position = {1, 2, 3}}},
          .cameras = {{.position = {1, 2, 3}, .targetOffset = Vector3{1, 2, 3}}},
          .particles = {{}, {.bone = 1, .position = {1, 2, 3}}},
          .ribbons = {{.position = {1, 2, 3}}},
          .bounds = Quad()};
    m2.bones[1].translation.keys(1, {{0, {1, 2, 3}}});
    m2.bones[1].scale.globalKeys(0, {{0, {1, 2, 3}}});
    m2.add(Quad(6, 8).boundTo(1), {.color = 0, .transparency = 0, .textureAnimation = 0});
    return m2;
}

TEST(ReadModel, ConvertsEverythingToTheProgramsAxes)
{
    BuiltModel built(Everything());
    const ModelData model = built.read();

    // {x, y, z} in the file is {x, z, -y} here. The three numbers differ so that a swapped axis or
    // a lost sign shows.
    const Vector3 converted{1, 3, -2};
    EXPECT_EQ(model.bones[1].pivot, converted);
    EXPECT_EQ(model.bones[1].trans.valueAt(1, 0), converted);
    // A scale swaps its axes but takes no sign. The keys are global, so asking for sequence 1
    // finds them too.
    EXPECT_EQ(model.bones[1].scale.valueAt(1, 0), (Vector3{1, 3, 2}));
    EXPECT_EQ(model.attachment(AttachmentPoint::Helmet)->pos, converted);
    EXPECT_EQ(model.lights[0].pos, converted);
    EXPECT_EQ(model.cam.pos, converted);
    EXPECT_EQ(model.cam.tTarget.valueAt(0, 0), converted);
    EXPECT_EQ(model.particleSystems[1].pos, converted);
    EXPECT_EQ(model.ribbons[0].pos, converted);
    EXPECT_EQ(std::abs(model.origVertices[0].pos.y), 4);
    // Half the diagonal of the 6 by 8 square, the root of 3 * 3 + 4 * 4. It comes from the drawn
    // vertices, not from the bounds mesh.
    EXPECT_EQ(model.rad, 5);
    EXPECT_EQ(model.keyBoneName(0), "Root");
    EXPECT_EQ(model.keyBoneName(1), "");
}

TEST(ReadModel, LaterVersionsHaveLongerEmittersAndNoCamera)
{
    M2 m2 = Everything();
    m2.version = M2::LongParticleVersion;
    BuiltModel built(m2);
    const ModelData model = built.read();

    // The second emitter is the telling one: a wrong record length leaves the first in its place
    // and shifts what follows.
    EXPECT_EQ(model.particleSystems.at(1).pos, (Vector3{1, 3, -2}));
    EXPECT_FALSE(model.hasCamera);
}

TEST(ReadModel, RefusesWhatCannotBeShown)
{
    // The damage is done to a finished file. The count and the offset lie near the top of 32 bits,
    // where a 32-bit sum wraps: 0xFFFFFFF0 + 0x20 is 0x10, which would seem to lie inside the
    // file.
    const std::pair<std::function<void(BuiltModel&)>, std::string> cases[] = {
        {[](auto& b) { b.model().resize(303); }, "Error: Unable to load model: [Test\\Thing.m2]"},
        {[](auto& b) { b.header().magic[3] = '1'; }, "Invalid model!  May be corrupted."},
        {[](auto& b) { b.header().version = 257; }, "Model version is incorrect!"},
        {[](auto& b) { b.header().nVertices = 0xFFFFFFFF; }, "appears to be corrupted."},
        {[](auto& b) { b.header().ofsBones = 0xFFFFFFF0; }, "appears to be corrupted."},
    };
    for (const auto& [damage, line] : cases) {
        BuiltModel built(Everything());
        damage(built);
        EXPECT_THAT([&] { built.read(); }, testing::ThrowsMessage<FormatError>(HasSubstr(line)));
    }
}

TEST(ReadModel, CutsOverlongTablesAndSaysSo)
{
    // A table must reach the highest number used: attachment 49 needs 50 entries and fits, 59
    // needs 60 and is cut. Key bone 39 needs 40, where the limit is 35.
    M2 m2{.textures = std::vector<M2Texture>(33, {"A.blp"}),
          .bones = {{.role = KeyBone::Wheel8}, {.role = KeyBone{39}}},
          .attachments = {{AttachmentPoint{49}}, {AttachmentPoint{59}}}};
    m2.textures[0].type = TextureType::Body;
    m2.textures[1].type = TextureType::Cape;
    m2.textures[2].type = TextureType{32};
    BuiltModel built(m2);
    built.header().nameOfs = 312;
    const LogCapture log;
    const ModelData model = built.read();

    ASSERT_EQ(model.TextureList.size(), 32);
    EXPECT_THAT(std::span(model.TextureList).first(4),
                ElementsAre("Body.blp", "Special_2", "Special_32", "A.blp"));
    // Type 32 still gets a name, Special_32, but no place among the special textures. The fourth
    // is a plain file and has none either.
    EXPECT_THAT(
        std::span(model.specialTextures).first(4),
        ElementsAre(TextureType::Body, TextureType::Cape, TextureType::None, TextureType::None));
    EXPECT_EQ(model.keyBoneLookup[KeyBone::Wheel8], 0);
    EXPECT_TRUE(model.attachment(AttachmentPoint{49}));
    EXPECT_FALSE(model.attachment(AttachmentPoint{59}));
    EXPECT_FALSE(model.attachment(AttachmentPoint::None));
    for (const char* line : {"Model Texture 33 over 32", "Model AttachLookup 60 over 50",
                             "keyBone number [40] over [35]", "Invalid model nameOfs=312/304!"})
        EXPECT_THAT(log.text, HasSubstr(line));
    // Cutting a table is reported but is no failure to load.
    EXPECT_THAT(log.text, Not(HasSubstr("Unable to load")));
}

TEST(ReadModel, DropsBadEntriesAndKeepsTheRest)
{
    M2 m2 = Everything();
    // Put in front, so the helmet moves to second place and must still be found once the bad entry
    // is dropped.
    m2.attachments.insert(m2.attachments.begin(), {AttachmentPoint::Back, 9});
    m2.lights[0].bone = m2.particles[0].bone = m2.ribbons[0].texture = 9;
    // Half the weight goes to bone 9, which does not exist. Bone 1 must then take all 255, or the
    // vertex would follow it only halfway.
    m2.views[0].geosets[0].mesh.vertices[0] = {{NAN, 0, 0}, {}, {}, Between(1, 9, 0.5f)};
    BuiltModel built(m2);
    // More colours than the file can hold. Unlike a bad vertex count, this costs the model its
    // colours and not the whole load.
    built.header().nColors = 0x10000000;
    const LogCapture log;
    const ModelData model = built.read();

    EXPECT_FALSE(model.attachment(AttachmentPoint::Back));
    EXPECT_EQ(model.attachment(AttachmentPoint::Helmet)->bone, 1);
    // A light or a ribbon stays, with -1 for the index it lost, while an emitter without its bone
    // is dropped.
    EXPECT_EQ(model.lights[0].parent, -1);
    EXPECT_EQ(model.particleSystems.size(), 1);
    EXPECT_EQ(model.ribbons[0].textureIndex, -1);
    EXPECT_TRUE(model.colors.empty());
    EXPECT_THAT(model.origVertices[0].weights, ElementsAre(255, 0, 0, 0));
    EXPECT_EQ(model.origVertices[0].pos, Vector3());
    EXPECT_EQ(model.origVertices[0].normal, Vector3());
    EXPECT_THAT(log.text, HasSubstr("appears to be corrupted."));
}

TEST(ReadModel, BreaksCyclesAndEndlessChainsOfBones)
{
    // Bones 1 and 2 are each other's parents, 3 is its own, and -7 is no bone. The ring is cut at
    // bone 1, so 0 and 2 still hang from it. From bone 5 on, each names the next as its parent, up
    // to 29999, whose parent does not exist.
    M2 m2{.bones = {{.parent = 1}, {.parent = 2}, {.parent = 1}, {.parent = 3}, {.parent = -7}}};
    while (m2.bones.size() < 30000)
        m2.bones.push_back({.parent = static_cast<int>(m2.bones.size()) + 1});
    BuiltModel built(m2);
    ModelData model = built.read();

    // Nothing is compared here: calcMatrix just has to come back for every bone, which a cycle or
    // a very long chain could prevent.
    for (Bone& bone : model.bones)
        bone.calcMatrix(model.bones, {}, {});
    for (const auto& [bone, parent] : {std::pair{0, 1}, {1, -1}, {2, 1}, {3, -1}, {4, -1}})
        EXPECT_EQ(model.bones[bone].parent, parent) << bone;
}

TEST(ReadModel, IsAnimatedWhenAnythingChanges)
{
    // Colours and transparency without keys change nothing. A billboard counts when it carries
    // vertices, as bone 0 does, but a bone with keys counts even without them. Texture animations,
    // lights, cameras and ribbons count by being there.
    const std::pair<std::function<void(M2&)>, bool> cases[] = {
        {[](M2& m) { m.colors = {{}}, m.transparency = {0.5f}; }, false},
        {[](M2& m) { m.bones.push_back({.billboard = true}); }, false},
        {[](M2& m) { m.bones[0].billboard = true; }, true},
        {[](M2& m) { m.bones.emplace_back().scale.keys(0, {{}}); }, true},
        {[](M2& m) { m.transparency.emplace_back().keys(0, {{}}); }, true},
        {[](M2& m) { m.colors.emplace_back().opacity.keys(0, {{}}); }, true},
        {[](M2& m) { m.textureAnimations = {{}}; }, true},
        {[](M2& m) { m.lights = {{}}; }, true},
        {[](M2& m) { m.cameras = {{}}; }, true},
        {[](M2& m) { m.ribbons = {{}}; }, true},
    };
    for (const auto& each : cases) {
        M2 m2;
        m2.add(Quad());
        each.first(m2);
        EXPECT_EQ(BuiltModel(m2).read().isAnimated(), each.second) << &each - cases;
    }
}

TEST(ReadModelView, MakesPassesByGeosetInFileOrder)
{
    using Flags = ModelRenderFlags;
    M2 m2{.textures = {{"A.blp", TextureType::File, ModelTextureDef::WrapT}}};
    m2.add(Quad(), {.flags = Flags::TwoSided});
    m2.add(Quad());
    auto& passes = m2.views[0].passes;
    // With these, geoset 1 has 41 passes, since a sort that is not stable may still keep a short
    // list in order. Geoset 0 takes places 0 and 1, so blend n of geoset 1 lands at n + 2.
    for (int layer = 0; layer < 40; ++layer)
        passes.push_back({.blend = static_cast<BlendMode>(layer + 1), .geoset = 1});
    passes.push_back(
        {.blend = BlendMode::Additive, .flags = Flags::Billboard, .environmentMap = true});
    BuiltModel built(m2);
    const ModelView view = ReadModelView(built.view(), built.read(), true);

    ASSERT_EQ(view.passes.size(), 43);
    for (int i = 2; i < 43; ++i) {
        EXPECT_EQ(view.passes[i].blendmode, static_cast<BlendMode>(i - 2));
        EXPECT_EQ(view.passes[i].cull, i == 2);
    }
    EXPECT_TRUE(!view.passes[0].cull && view.passes[0].twrap && !view.passes[0].swrap);
    EXPECT_TRUE(view.passes[1].useEnvMap);
    EXPECT_FALSE(ReadModelView(built.view(), built.read(), false).passes[1].useEnvMap);
}

/// What drawing and the exporters take for granted.
void ExpectSound(const ModelView& view, const ModelData& model)
{
    for (const ModelRenderPass& pass : view.passes) {
        // A failed ASSERT leaves just this function, so the caller needs ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_LE(pass.indexStart + pass.indexCount, view.indices.size());
        ASSERT_LE(pass.vertexEnd, model.origVertices.size());
        ASSERT_EQ(pass.indexCount % 3, 0);
        for (const auto index : std::span(view.indices).subspan(pass.indexStart, pass.indexCount))
            ASSERT_TRUE(index >= pass.vertexStart && index < pass.vertexEnd);
        ASSERT_LT(pass.geoset, std::ssize(view.showGeosets));
        // A value that IndexOrNone leaves unchanged is already a valid index or none.
        ASSERT_EQ(pass.tex, IndexOrNone(pass.tex, model.TextureList));
        // On a model without colours an index stays, and keeps its pass from being drawn.
        ASSERT_TRUE(pass.color == IndexOrNone(pass.color, model.colors) ||
                    (model.colors.empty() && pass.color >= 0));
        ASSERT_EQ(pass.opacity, IndexOrNone(pass.opacity, model.transparency));
        ASSERT_EQ(pass.texanim, IndexOrNone(pass.texanim, model.texAnims));
    }
}

/// Uses every index and track that a frame uses.
void Play(ModelData& model)
{
    // The bones come first, because skinning and both kinds of emitter use them as posed here.
    for (Bone& bone : model.bones)
        bone.calcMatrix(model.bones, {1, 100}, {});
    std::vector<Vector3> posed(model.origVertices.size());
    SkinVertices(model.origVertices, model.bones, posed, posed);
    // For a parent outside the bones, at throws std::out_of_range, which the damage test does not
    // count as a refusal.
    for (ParticleSystem& system : model.particleSystems)
        system.update(0.1f, model.bones.at(system.parent));
    for (RibbonEmitter& ribbon : model.ribbons)
        ribbon.setup(0, 100, model.bones.at(ribbon.parent));
}

TEST(ReadModel, IsSoundOrRefusedWhateverByteIsDamaged)
{
    BuiltModel built(Everything());
    int refused = 0;
    for (Bytes* file : {&built.model(), &built.view()}) {
        for (std::uint8_t& byte : *file) {
            for (const int value : {0x02, 0x7F, 0xFF}) {
                // Lasts for one turn of the loop, so a single byte is wrong at a time.
                const auto damage = Override(byte, value);
                try {
                    ModelData model = built.read();
                    Play(model);
                    ASSERT_NO_FATAL_FAILURE(
                        ExpectSound(ReadModelView(built.view(), model, true), model));
                } catch (const FormatError&) {
                    ++refused;
                }
            }
        }
    }
    // Only damage to the two headers may cost the whole model.
    EXPECT_GT(refused, 0);
    // Three values are tried per byte, so the limit is what 64 bytes would cost if all their
    // values were refused.
    EXPECT_LT(refused, 3 * 64);
}

} // namespace
} // namespace lumbrix::test
