/*
 * Writes a small posed model through the mesh exporters and checks what comes back. The fixture
 * builds the model from sample data, loads it, hides its second square and poses it; the tests
 * then export it and compare the result with the mesh that InitCommon gives for the same scene.
 * Formats that assimp understands are read back through it, Milkshape and 3DS files are also
 * checked byte by byte at their offsets, and the XML dump is matched against values gathered from
 * the loaded model and its raw files. One last test does the same for a world object's OBJ file.
 * Helpers that use ASSERT leave only themselves, so their callers go on after a failure.
 */
#include "assimp_reader.h"
#include "data/axes.h"
#include "data/mpq.h"
#include "export/model_info/model_info.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_ms3d.h"
#include "export/modelexport_obj.h"
#include "export/ogre/modelexport_ogre.h"
#include "export/x3d/modelexport_x3d.h"
#include "file_fields.h"
#include "platform/archive_name.h"
#include "platform/output_file.h"
#include "read_back.h"
#include "sample/places.h"
#include "scene/scene_fixture.h"
#include "scene/world/wmo.h"
#include "support/log_capture.h"
#include "support/tools.h"

#include <numeric>
#include <regex>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

// Evaluates an XPath expression on the file and gives its result as trimmed text, so that numbers
// too are compared as text: a count(...) of two comes back as "2".
std::string XPath(const fs::path& file, const std::string& expression)
{
    return std::string(Trim(XmlSelection(file, expression)));
}

/// A model of three squares, the second hidden, in the middle of a turn and a move. Each value
/// that an exporter takes from it differs from its neighbours: normals and texture coordinates by
/// corner, diffuse and emitted colour by pass, and the parents of the bones by their order.
class MeshFormats : public SceneTest {
protected:
    // The order matters: the skin's bytes are patched before the game content takes them, the
    // square is hidden on the loaded model, and the pose comes last, so that a test starts in the
    // middle of the animation. A test that needs other values changes the loaded model, not the
    // files.
    MeshFormats()
    {
        // Bone 2 names bone 3 as its parent, so a parent can come after its child. An exporter
        // that walked the bones once and expected the parent to be done already would give wrong
        // positions here; the Milkshape test checks that this case is still present.
        sample::M2 shown{
            .textures = {{"Art\\Quadrants.blp", TextureType::File, ModelTextureDef::WrapS},
                         {"Art\\Blue.blp", TextureType::File, ModelTextureDef::WrapT}},
            .globalSequences = {1500, 2500},
            .bones = {{},
                      {.parent = 0, .pivot = {0, 0, 1}},
                      {.parent = 3, .pivot = {0.5f, 0.25f, 2}},
                      {.parent = 0, .pivot = {-0.25f, 0.75f, 1.5f}, .role = KeyBone::ShoulderL}},
            // The texture units' indices into these tables differ from one another.
            .unitTableLead = {.renderFlags = 1,
                              .unitLookup = 2,
                              .textureLookup = 4,
                              .transparencyLookup = 6,
                              .textureAnimationLookup = 8},
            .boneLookup = {3, 1, 2, 0, 3, 2, 1, 0},
            .colors = {{.color = Vector3{0.9f, 0.6f, 0.3f}, .opacity = 0.8f}},
            .transparency = {0.7f, 0.9f},
            .textureAnimations = {{.translation = Slide({0.125f, 0.25f, 0}),
                                   .rotation = Slide({0.375f, 0, 0}),
                                   .scale = Slide({1.5f, 1.25f, 1})}},
            .attachments = {{.id = AttachmentPoint::Helmet, .bone = 1, .position = {0, 0, 3}}},
            .events = {{.id = {'$', 'F', 'S', 'D'},
                        .dbid = 7,
                        .bone = 2,
                        .pos = {0.5f, 1.5f, 2.5f},
                        .type = 3}},
            .eventTimes = {{{250, 750}}},
            .lights = {{.position = {1, 2, 3}}},
            .cameras = {{}},
            .particles = {{.bone = 1,
                           .position = {0.25f, 0.5f, 0.75f},
                           .texture = 1,
                           .columns = 2,
                           .rows = 3,
                           .colors = {{{1, 0.5f, 0.25f, 1},
                                       {0.75f, 0.375f, 0.125f, 0.5f},
                                       {0.5f, 0.25f, 0.0625f, 0.25f}}},
                           .sizes = {0.1f, 0.2f, 0.3f},
                           .slowdown = 0.25f,
                           .rotation = 0.5f}},
            .ribbons = {{.texture = 1}},
            .bounds = sample::Box({-1, -1, 0}, {1, 1, 2}),
            .collisionSphere = BoundingSphere{{-0.5f, -0.25f, -0.75f}, {0.25f, 0.5f, 1.5f}, 1.25f}};
        AddSquares(shown);
        // Both tracks belong to bone 1 and to animation 0. The pose at time 400 falls between the
        // rotation's keys at 0 and 1000 and between the translation's at 0 and 500, so neither
        // rests on a key and an export at rest differs from a posed one.
        shown.bones[1].rotation.keys(0, {{0, {}}, {1000, sample::Turn(sample::AxisZ, 90)}});
        shown.bones[1].translation.keys(0, {{0, {}}, {500, {1, 0, 0}}, {1000, {}}});
        std::map<std::string, Bytes> files = BuildM2("Shown.m2", shown);
        // Has to come before addFiles, since it changes the bytes in this map. The lookup throws
        // if BuildM2 gave the view another name, so a renamed view cannot pass unnoticed.
        MarkUnreadUnitFields(files.at("Shown00.skin"));
        game.emplace([&](sample::Game& content) {
            content.addFile("Art\\Quadrants.blp", sample::BuildBlp(Quadrants()));
            content.addFile("Art\\Blue.blp", sample::BuildPlainBlp(Blue));
            content.addFiles(files);
        });
        // With the second of three geosets hidden, the drawn groups 0 and 1 come from passes 0 and
        // 2. The gap in the numbers shows whether an exporter names things by pass or by position,
        // as in "Geoset_2" for the second square that it writes.
        load("Shown.m2").showGeosets[1] = false;
        model().pose({0, 400});
        // The tests write to paths relative to the current directory, and most of them into this
        // folder.
        fs::create_directory("out");
    }

    Model& model() { return *scene.model(); }

    /// The three squares, each drawn by a pass of its own, and the bones their geosets name.
    static void AddSquares(sample::M2& shown)
    {
        // Maps the texture coordinates to a part of the image whose four limits all differ, then
        // tilts the normal by the corner's position. A corner at the origin starts from (0.8,
        // 0.35, 0.5) and one a unit along x from (0.9, 0.35, 0.5), before both are normalised.
        // Squares are moved before they are passed in, so their normals differ from one square to
        // the next as well.
        const auto distinct = [](const sample::Mesh& mesh) {
            return mesh.mapped({0.05f, 0.1f, 0.85f, 0.75f}).changed([](sample::MeshVertex& v) {
                v.normal = Normalized(Vector3{0.8f, 0.35f, 0.5f} + v.position * 0.1f);
            });
        };
        // Lit, its colour is only emitted; unlit, it is the diffuse one too.
        shown.add(distinct(sample::Quad().boundTo(1)),
                  {.flags = ModelRenderFlags::NoZWrite, .color = 0, .transparency = 0}, 1);
        shown.add(distinct(sample::Quad().moved({1, 0, 0})),
                  {.texture = 1,
                   .blend = BlendMode::Alpha,
                   .flags = ModelRenderFlags::Billboard | ModelRenderFlags::TwoSided,
                   .transparency = 1},
                  2);
        // The one pass with an environment map, which the Milkshape and dump tests rely on to see
        // that flag both set and clear. It shares its texture with the hidden square, while its
        // blend mode and flags differ.
        shown.add(distinct(sample::Quad().moved({2, 1, 0})),
                  {.texture = 1,
                   .blend = BlendMode::Additive,
                   .flags = ModelRenderFlags::Unlit | ModelRenderFlags::Billboard,
                   .color = 0,
                   .transparency = 1,
                   .environmentMap = true},
                  3);
        // The four numbers differ within each row, and each column differs from row to row, so a
        // dump that swapped two fields or two geosets would show it.
        const sample::M2GeosetBones geosetBones[] = {{1, 2, 3, 5}, {3, 1, 2, 7}, {2, 3, 1, 4}};
        // Runs after the three calls of add, because it indexes the geosets that they made in the
        // first view, in the same order.
        for (std::size_t geoset = 0; geoset < std::size(geosetBones); ++geoset)
            shown.views[0].geosets[geoset].bones = geosetBones[geoset];
    }

    /// Gives the fields of the view's texture units that the model does not read values unlike
    /// their neighbours', for the dump to show.
    static void MarkUnreadUnitFields(Bytes& view)
    {
        // Byte offsets inside one texture unit, whose fields take two bytes each. They have to
        // agree with the order of TexUnitFields in DumpSources: "mode" is number 7 there, which
        // gives 14.
        constexpr std::size_t Shading = 2, Op2 = 6, Mode = 14, Texunit2 = 18;
        // Where the units begin in the view's file and how many there are, both taken from its
        // header, so the loop follows whatever BuildM2 laid out.
        const auto units = ValueAt<std::uint32_t>(view, offsetof(ModelViewHeader, ofsTextureUnits));
        const auto count = ValueAt<std::uint32_t>(view, offsetof(ModelViewHeader, nTextureUnits));
        for (std::uint16_t unit = 0; unit < count; ++unit) {
            // Within one unit the four values differ, and each grows with the unit's number: unit
            // 0 gets 3, 5, 11 and 13, unit 1 gets 4, 6, 12 and 14. A field read from the wrong
            // place or from the neighbouring unit therefore has the wrong value.
            for (const auto& [field, base] :
                 {std::pair{Shading, 3}, {Op2, 5}, {Mode, 11}, {Texunit2, 13}}) {
                const auto value = static_cast<std::uint16_t>(base + unit);
                // Copied as bytes because the view is a plain byte buffer, in which no
                // ModelTexUnit object exists and a field's address need not suit a 16-bit access.
                std::memcpy(view.data() + units + sizeof(ModelTexUnit) * unit + field, &value,
                            sizeof value);
            }
        }
    }

    /// From nothing to `to` in the first animation.
    static sample::Track<Vector3> Slide(Vector3 to)
    {
        return sample::Track<Vector3>().keys(0, {{0, {}}, {1000, to}});
    }

    // Stands in for the person who is asked about key frames: hands out the answers in turn,
    // whatever the question. An answer of nullopt is passed on as it is, and one question more
    // than there are answers throws from at().
    static KeyFrameRateQuestion Answer(std::vector<std::optional<std::string>> answers)
    {
        // The lambda is mutable because it counts its own calls. The answers and the counter are
        // held by value, so a copy of the function goes on counting by itself.
        return [answers, next = std::size_t{0}](int, const std::string&) mutable {
            return answers.at(next++);
        };
    }
};

/// What a format holds of a pass's colours; the values it leaves out stay empty.
struct MaterialValues {
    std::optional<Vector3> ambient, diffuse, specular, emissive;
    std::optional<float> opacity;
};

// Which normals a format is expected to hold: none that are compared, those of the resting model
// even when the positions are posed, or those of the same mesh as the positions.
enum class Normals { None, AtRest, AsExported };

/// How one format is written, and what comes back of it through assimp.
struct MeshFormat {
    // The name of the file in "out"; it also starts the messages of failed checks.
    std::string file;
    std::function<void(const fs::path&, const ExportOptions&)> write;
    // Gives the values expected after reading back, from the colours of the pass. A value left
    // empty is not compared, which is how a format says that it does not carry it.
    std::function<MaterialValues(const PassColors&)> material;
    Normals normals;
    /// Takes the model's axes to those that assimp gives back.
    Matrix change;
    /// Carries the attached items too.
    bool withChildren = false;
};

// Compares by the length of the difference, so the tolerance of 1e-4 holds for the vector as a
// whole and not for each component. A NaN in the values read fails too, as no comparison with it
// is true. Texture coordinates are passed with a z of 0.
void ExpectNear(Vector3 read, Vector3 expected, const std::string& what)
{
    EXPECT_LT((read - expected).length(), 1e-4f) << what << ": " << testing::PrintToString(read)
                                                 << " for " << testing::PrintToString(expected);
}

struct FoundTriangle {
    // Points into the vector that was searched, so it is valid only as long as that vector is left
    // alone; null when nothing matched.
    const SeenTriangle* triangle = nullptr;
    /// The corner read first of `corners[i]` is `(turn + i) % 3`.
    std::size_t turn = 0;
};

// Searches all triangles read, trying the three turns of each. Only turns are tried, never a swap
// of two corners, so a triangle whose winding was reversed counts as missing. With turn 1, the
// model's corners 0, 1 and 2 are the read corners 1, 2 and 0.
FoundTriangle FindTriangle(const std::vector<SeenTriangle>& read,
                           std::span<const ExportVertex> corners, const Matrix& change)
{
    for (const SeenTriangle& triangle : read) {
        for (std::size_t turn = 0; turn < 3; ++turn) {
            // The model's corner is taken to the reader's axes before the comparison. The
            // tolerance is wider than that of ExpectNear, since this only has to tell triangles
            // apart.
            const auto same = [&](std::size_t i) {
                return (triangle.corners[(turn + i) % 3] -
                        change.transformPoint(corners[i].position))
                           .length() < 1e-3f;
            };
            if (same(0) && same(1) && same(2))
                return {&triangle, turn};
        }
    }
    return {};
}

/// Finds each triangle of `mesh` among those read, by its corners in any turn, and holds each
/// value of its corners and of its material against the model's.
void ExpectSameValues(const std::vector<SeenTriangle>& read, const ExportMesh& mesh,
                      const ExportMesh& atRest, const MeshFormat& format)
{
    // With equal counts, a triangle added by the exporter cannot hide behind the search below,
    // which looks only for those of the model.
    ASSERT_EQ(read.size(), mesh.faceCount());
    // The mesh holds its corners three by three, with none shared, so `first` is the first corner
    // of a triangle. The same index is used in `atRest`, so both meshes must list their corners in
    // the same order.
    for (std::size_t first = 0; first < mesh.vertices.size(); first += 3) {
        const auto corners = std::span(mesh.vertices).subspan(first, 3);
        const std::string what = fmt::format("{}, triangle {}", format.file, first / 3);
        const auto [found, turn] = FindTriangle(read, corners, format.change);
        ASSERT_NE(found, nullptr) << what << " is missing";

        // The three corners of a triangle belong to one group, so the first one speaks for them
        // all.
        const ExportGroup& group = mesh.groups[corners[0].groupIndex];
        // Checks that the file leads to the right image by one colour per triangle: that of the
        // model's own texture at the centre of the corners' texture coordinates, against the
        // colour found when reading back.
        const Image texture = group.model->textureAt(group.pass.tex).pixels();
        EXPECT_THAT(found->colour,
                    IsColour(ColourAtCentre(
                        texture, {corners[0].texCoord, corners[1].texCoord, corners[2].texCoord})))
            << what;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The exporter or the reader may start a triangle at another corner. With turn 2,
            // corner 0 of the model is read corner 2 and corner 1 is read corner 0.
            const std::size_t seen = (turn + i) % 3;
            const std::string corner = fmt::format("{}, corner {}", what, i);
            const Vector2 uv = found->texCoords[seen], expectedUv = corners[i].texCoord;
            ExpectNear({uv.x, uv.y, 0}, {expectedUv.x, expectedUv.y, 0}, corner + " uv");
            if (format.normals != Normals::None) {
                // For a format that keeps the resting normals, the positions come from the posed
                // mesh while the normals come from the resting one, at the same index.
                const ExportVertex& source =
                    format.normals == Normals::AtRest ? atRest.vertices[first + i] : corners[i];
                // transformPoint serves for a direction here because the changes in use are the
                // identity or a pure rotation. A change that moved the origin or scaled would bend
                // the normals and need another call.
                ExpectNear(found->normals[seen], format.change.transformPoint(source.normal),
                           corner + " normal");
            }
        }

        const MaterialValues expected = format.material(group.colors);
        const SeenMaterial& material = found->material;
        // Pairs each colour's name with the member that holds the expected value and with the
        // value read, so that one loop covers all four and the message names the one that failed.
        for (const auto& [name, colour, value] :
             {std::tuple{"ambient", &MaterialValues::ambient, material.ambient},
              {"diffuse", &MaterialValues::diffuse, material.diffuse},
              {"specular", &MaterialValues::specular, material.specular},
              {"emissive", &MaterialValues::emissive, material.emissive}}) {
            if (const std::optional<Vector3>& source = expected.*colour)
                ExpectNear(value, *source, what + " " + name);
        }
        if (expected.opacity) {
            EXPECT_NEAR(material.opacity, *expected.opacity, 1e-4f) << what << " opacity";
        }
    }
}

TEST_F(MeshFormats, AssimpReadsBackWhatEachFormatTookFromTheModel)
{
    constexpr Vector3 Grey{0.7f, 0.7f, 0.7f};
    // The table of formats is where the differences between them are stated; the checks themselves
    // are shared. A new format needs a writer, the values it is expected to keep, its kind of
    // normals and, if its axes differ, the change.
    const MeshFormat formats[] = {
        {.file = "a.obj",
         .write = [&](const fs::path& path,
                      const ExportOptions& options) { ExportM2toOBJ(model(), path, options); },
         .material = [=](const PassColors& c) -> MaterialValues {
             // The emitted colour of the pass is expected in the specular colour of an OBJ
             // material, and the opacity is not compared.
             return {.ambient = Grey, .diffuse = c.ocol.xyz(), .specular = c.ecol.xyz()};
         },
         .normals = Normals::AtRest},
        {.file = "a.x3d",
         .write = [&](const fs::path& path,
                      const ExportOptions& options) { ExportM2toX3D(model(), path, options, {}); },
         .material = [](const PassColors& c) -> MaterialValues {
             return {.diffuse = c.ocol.xyz(), .emissive = c.ecol.xyz(), .opacity = c.ocol.w};
         },
         .normals = Normals::AtRest},
        // assimp takes a 3DS file to have z pointing up, and stands it on y. Its materials hold
        // nothing of the model's.
        {.file = "a.3ds",
         .write = [&](const fs::path& path,
                      const ExportOptions& options) { ExportM2to3DS(model(), path, options); },
         .material = [](const PassColors&) { return MaterialValues(); },
         .normals = Normals::None,
         .change = Matrix::newRotation({-90, 0, 0})},
        {.file = "a.ms3d",
         .write =
             [&](const fs::path& path, const ExportOptions& options) {
                 // Unlike the other writers here, this one takes the root of the scene as well,
                 // which is how the attached item gets into the file.
                 ExportM2toMS3D(model(), scene.root, path, options);
             },
         .material = [=](const PassColors& c) -> MaterialValues {
             return {.ambient = Grey,
                     .diffuse = c.ocol.xyz(),
                     .specular = Vector3(),
                     .emissive = c.ecol.xyz(),
                     .opacity = c.ocol.w};
         },
         .normals = Normals::AsExported,
         .withChildren = true},
    };
    for (const MeshFormat& format : formats) {
        // Hangs a second copy of the model on the helmet point, so that the file has to hold both.
        // The copy is loaded anew and so draws all three of its squares, while the fixture hid one
        // of the first model's.
        if (format.withChildren)
            scene.curAttachment()->addModelChild("Shown.m2",
                                                 static_cast<int>(AttachmentPoint::Helmet));
        for (const bool atRest : {true, false}) {
            SCOPED_TRACE(atRest ? "at rest" : "posed");
            // Centring is switched off because it moves the whole X3D scene, and the positions
            // would no longer be those of the mesh.
            const ExportOptions options{.initPoseOnly = atRest, .x3d = {.centerModel = false}};
            format.write("out" / fs::path(format.file), options);
            // The second mesh is at rest in both rounds, for the formats whose normals do not
            // follow the pose. In the round at rest the two meshes are alike and the kind of
            // normals makes no difference.
            ExpectSameValues(ReadWithAssimp("out" / fs::path(format.file)),
                             InitCommon(scene.root, atRest), InitCommon(scene.root, true), format);
        }
        // Takes the attached item off again before the next format is tried; for a format without
        // children there is nothing on the point to remove.
        scene.curAttachment()->delChildren();
    }
    // OBJ counts from 1 and each square has six corners of its own, so the second square written
    // begins at 7. It is called Geoset_2 after its pass, since the hidden one keeps its number.
    // Two squares of two triangles give the total of 4.
    EXPECT_THAT(ReadText("out/a.obj"),
                AllOf(HasSubstr("\r\ng Geoset_2\r\nusemtl Blue\r\ns 1\r\nf 7/7/7 8/8/8 9/9/9\r\n"),
                      HasSubstr("# 4 triangles total")));
}

// An export that fails half way must leave the file that was there before untouched. Seven writers
// are tried with two amounts of room, so the same file has to outlast fourteen failures.
TEST_F(MeshFormats, AFullDiskLeavesTheEarlierFile)
{
    // All of them write to "out/a", which has no extension: the function called decides the
    // format, not the name.
    const std::function<void(const fs::path&)> writers[] = {
        [&](const fs::path& path) { ExportM2toOBJ(model(), path, {}); },
        [&](const fs::path& path) { ExportM2to3DS(model(), path, {}); },
        [&](const fs::path& path) { ExportM2toMS3D(model(), scene.root, path, {}); },
        [&](const fs::path& path) { ExportM2toX3D(model(), path, {}, {}); },
        [&](const fs::path& path) { ExportM2toXHTML(model(), path, {}, {}); },
        [&](const fs::path& path) { ExportM2toOgreXml(model(), path, {}); },
        [&](const fs::path& path) { ExportModelInfo(model(), path); },
    };
    WriteFile("out/a", "earlier");
    // With no room the textures fail; with a little, only the larger files do.
    for (const std::size_t room : {0, 500}) {
        for (const auto& write : writers) {
            // Made anew for each write, so that every writer meets the same amount of room and
            // what one of them used does not count against the next.
            const FullDisk full(room);
            EXPECT_THROW(write("out/a"), FileError);
        }
    }
    // Read after the loops, when the disk is no longer limited.
    EXPECT_EQ(ReadText("out/a"), "earlier");
}

// Drives the model past one limit after another and expects the message that names it. The steps
// build on each other, so their order matters.
TEST_F(MeshFormats, MilkshapeRefusesWhatItsFieldsCannotHold)
{
    const auto write = [&] { ExportM2toMS3D(model(), scene.root, "out/a.ms3d", {}); };
    // The model has three passes; the copies of the first bring them to 129, one more than the
    // format allows. The second pass belongs to the hidden square, so that square has to be shown
    // again on the next line, or 128 groups would be drawn and the export would succeed.
    model().passes.resize(129, model().passes[0]);
    model().showGeosets[1] = true;
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 128 groups")));
    // 11,000 passes of six corners make 66,000 vertices, more than a 16-bit count can hold. The
    // groups are far too many as well, yet the message about the vertices is expected, so that
    // limit is the one reported first.
    model().passes.resize(11'000, model().passes[0]);
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 65535 vertices")));

    model().passes.resize(1);
    // More bones than 128 are accepted as long as no vertex names one beyond the limit. The joint
    // of a vertex is a signed byte in the file, so 127 is the highest index, and 128 on the first
    // vertex is refused.
    model().bones.resize(200);
    EXPECT_NO_THROW(write());
    model().origVertices[0].boneIndices[0] = 128;
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 128 joints")));
}

/// Where the sections of a Milkshape file begin, found by their counts.
struct MilkshapeSections {
    explicit MilkshapeSections(ByteView file)
    {
        // The header takes 14 bytes: ten of text and a four-byte number. The count of the vertices
        // follows it.
        std::size_t at = 14;
        // Reads a section made of a 16-bit count and elements of one size, returns where its first
        // element lies and moves `at` past the last. With 12 vertices of 15 bytes the count is at
        // 14, the first vertex at 16 and the next section at 196. The sections must therefore be
        // read in file order.
        const auto list = [&](std::size_t elementSize) {
            const std::size_t first = at + 2;
            at = first + elementSize * ValueAt<std::uint16_t>(file, at);
            return first;
        };
        vertices = list(15);
        triangles = list(70);
        // The groups differ in length, as each lists its own triangles, so they are walked one by
        // one and the place of each is kept.
        groups.resize(ValueAt<std::uint16_t>(file, at));
        at += 2;
        for (std::size_t& group : groups) {
            // Flags and name, then the triangles and the material.
            group = at;
            at += 33;
            // Two bytes of count, two for each triangle and one for the material. A group of two
            // triangles takes 33 + 2 + 4 + 1 = 40 bytes.
            at += 2 + 2 * ValueAt<std::uint16_t>(file, at) + 1;
        }
        materials = list(361);
        animation = at;
        // Three fields of four bytes each, without a count in front.
        at += 12;
        joints = list(93);
        // The walk must end exactly at the end of the file, which catches a wrong element size or
        // count in any section. It holds because joints are written without key frames; key frames
        // would make a joint longer than 93 bytes.
        EXPECT_EQ(at, file.size());
    }

    // Each is the offset of a section's first element. For a counted section the count lies two
    // bytes before it, which the tests use as `at.vertices - 2` and `at.joints - 2`.
    std::size_t vertices, triangles, materials, animation, joints;
    std::vector<std::size_t> groups;
};

TEST_F(MeshFormats, MilkshapeWritesWhatAssimpRefusesAndSaysSo)
{
    // The first square is drawn over and over, beside the six vertices of the last.
    ModelRenderPass& grown = model().passes[0];
    // A copy, because the loop below appends to the indices and points the pass at other ones. The
    // original range could not be read through the pass any more after the first round.
    const std::vector<std::uint16_t> square(model().indices.begin() + grown.indexStart,
                                            model().indices.begin() + grown.indexStart +
                                                grown.indexCount);
    const fs::path path = "out/a.ms3d";
    // The multiples of three on either side of 32,768, since a file holds whole triangles. The
    // first has to pass in silence and be readable, the second has to be reported.
    for (const std::size_t vertices : {32'766, 32'769}) {
        SCOPED_TRACE(vertices);
        // The pass is moved to a new run of indices at the end of the list. The six vertices taken
        // off its count are those of the last square, which is drawn too; the second square is
        // hidden and adds nothing.
        grown.indexStart = static_cast<std::uint32_t>(model().indices.size());
        grown.indexCount = static_cast<std::uint32_t>(vertices - 6);
        // Goes round the six indices of the square. For the larger size 32,763 indices are needed,
        // which is 5,460 whole squares and one more triangle.
        for (std::size_t i = 0; i < grown.indexCount; ++i)
            model().indices.push_back(square[i % square.size()]);

        // Collects each call of the export's notice, so that a missing notice shows as well as one
        // given twice.
        std::vector<std::pair<std::size_t, std::size_t>> heard;
        ExportM2toMS3D(model(), scene.root, path, {}, [&](std::size_t count, std::size_t most) {
            heard.emplace_back(count, most);
        });
        const Bytes file = ReadFile(path).value();
        const MilkshapeSections at(file);
        // Holds in both rounds: the file is written in full even when the notice is given.
        EXPECT_EQ(ValueAt<std::uint16_t>(file, at.vertices - 2), vertices);
        if (vertices <= 32'768) {
            EXPECT_THAT(heard, IsEmpty());
            EXPECT_EQ(ReadWithAssimp(path).size(), vertices / 3);
        } else {
            // Exactly one notice, with the count that was written and the most that assimp takes.
            // assimp itself then has to refuse the file, which shows that the limit of 32,768 is
            // really its own.
            EXPECT_THAT(heard, ElementsAre(std::pair{vertices, std::size_t{32'768}}));
            EXPECT_THAT(
                [&] {
                    RunTool({"assimp", "info", path.string()});
                },
                ThrowsMessage<std::runtime_error>(HasSubstr("invalid vertex index")));
        }
    }
}

// Compares the file with the mesh field by field. The expected fields are gathered first, each
// with its offset and in the type that the file stores, and held against the bytes by the last
// call. A child is attached and the pose is kept, so that group numbers, bones and positions all
// vary.
TEST_F(MeshFormats, MilkshapeMaterialsAndJointsHoldTheirValuesAtTheirOffsets)
{
    scene.curAttachment()->addModelChild("Shown.m2", static_cast<int>(AttachmentPoint::Helmet));
    ExportM2toMS3D(model(), scene.root, "out/a.ms3d", {.initPoseOnly = false});
    const Bytes file = ReadFile("out/a.ms3d").value();
    const MilkshapeSections at(file);
    const ExportMesh mesh = InitCommon(scene.root, false);
    // Two groups of the model, whose second square is hidden, and three of the attached copy,
    // which shows all of its own.
    ASSERT_EQ(mesh.groups.size(), 5u);

    FileFields fields;
    fields.add("header", 0, {{10, 4}});

    for (std::size_t number = 0; number < mesh.vertices.size(); ++number) {
        const ExportVertex& vertex = mesh.vertices[number];
        const std::string what = "vertex " + std::to_string(number);
        // A vertex takes 15 bytes: a byte of flags, twelve of position from offset 1, the joint at
        // 13 and a last byte at 14. The joint is signed, like the limit of 128 joints requires.
        fields.add(what, at.vertices + 15 * number,
                   {{0, std::uint8_t{0}},
                    {13, static_cast<std::int8_t>(vertex.boneIndex)},
                    {14, std::uint8_t{0}}});
        fields.add(what + " position", at.vertices + 15 * number + 1, vertex.position);
    }
    for (std::size_t number = 0; number < mesh.faceCount(); ++number) {
        const std::string what = "triangle " + std::to_string(number);
        const std::size_t start = at.triangles + 70 * number;
        const auto corners = std::span(mesh.vertices).subspan(3 * number, 3);
        // A triangle takes 70 bytes: flags at 0, three corner numbers from 2, three normals from
        // 8, the three u from 44, the three v from 56, and the bytes at 68 and 69, of which the
        // latter is the group.
        fields.add(what, start,
                   {{0, std::uint16_t{0}},
                    {68, std::uint8_t{1}},
                    {69, static_cast<std::uint8_t>(corners[0].groupIndex)}});
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::string corner = fmt::format("{} corner {}", what, i);
            // Corners are not shared, so triangle 2 names the vertices 6, 7 and 8. The texture
            // coordinates are grouped by axis, all u before all v, and v is stored as the mesh has
            // it, unlike in a 3DS file.
            fields.add(corner, start,
                       {{2 + 2 * i, static_cast<std::uint16_t>(3 * number + i)},
                        {44 + 4 * i, corners[i].texCoord.x},
                        {56 + 4 * i, corners[i].texCoord.y}});
            fields.add(corner + " normal", start + 8 + 12 * i, corners[i].normal);
        }
    }
    // Guards the test itself: the first two groups take twelve vertices, so vertex 12 opens the
    // first group of the attached copy. The next check makes sure that the two squares hang on
    // different bones, without which a joint taken from the wrong vertex would go unnoticed.
    ASSERT_EQ(mesh.vertices[12].groupIndex, 2);
    ASSERT_NE(mesh.vertices[6].boneIndex, mesh.vertices[0].boneIndex);

    for (std::size_t number = 0; number < mesh.groups.size(); ++number) {
        const std::string group = "group " + std::to_string(number);
        // The number of triangles also decides where the group's material lies: with two of them,
        // at 35 + 4 = 39 from the start of the group.
        const std::uint16_t triangles = mesh.groups[number].pass.indexCount / 3;
        fields.add(group, at.groups[number],
                   {{0, std::uint8_t{0}},
                    {33, triangles},
                    {35 + 2 * triangles, static_cast<std::int8_t>(number)}});
        ExpectFixedText(file, at.groups[number] + 1, 32, fmt::format("Geoset_{}", number), group);

        const std::string material = "material " + std::to_string(number);
        const std::size_t start = at.materials + 361 * number;
        const PassColors& colours = mesh.groups[number].colors;
        // A material takes 361 bytes: 32 of name, four colours of 16 bytes from 32 to 96, two
        // floats at 96 and 100, a byte at 104, and text fields of which the last runs from 233 for
        // 128 bytes to the end. Materials stand in the order of the groups and share their number.
        ExpectFixedText(file, start, 32, fmt::format("Material_{}", number), material);
        fields.add(material + " ambient", start + 32, Vector4{0.7f, 0.7f, 0.7f, 1});
        fields.add(material + " diffuse", start + 48, colours.ocol);
        fields.add(material + " specular", start + 64, Vector4{0, 0, 0, 1});
        fields.add(material + " emissive", start + 80, colours.ecol);
        // Groups with an environment map get a 30 and a 1 in these fields, the others zeros. Both
        // cases occur, as one square of the model has such a map.
        const bool reflects = mesh.groups[number].pass.useEnvMap;
        fields.add(material, start,
                   {{96, reflects ? 30.0f : 0.0f},
                    {100, colours.ocol.w},
                    {104, static_cast<std::int8_t>(reflects)}});
        ExpectFixedText(file, start + 233, 128, "", material + " alpha map");
    }
    // If the two colours of the lit square were equal, a file that swapped diffuse and emissive
    // would pass.
    EXPECT_NE(mesh.groups[0].colors.ocol, mesh.groups[0].colors.ecol);

    fields.add("animation", at.animation, {{0, 1.0f}, {4, 0.0f}, {8, 0}});
    const Model& shown = model();
    // Only the bones of the model itself become joints; the attached copy adds groups but none of
    // its bones.
    ASSERT_EQ(ValueAt<std::uint16_t>(file, at.joints - 2), shown.bones.size());
    for (std::size_t bone = 0; bone < shown.bones.size(); ++bone) {
        const std::string joint = "joint " + std::to_string(bone);
        const std::size_t start = at.joints + 93 * bone;
        const int parent = shown.bones[bone].parent;
        // Joints refer to their parents by name, not by number, so the parent's name must be
        // spelled exactly like that joint's own. A root has an empty parent name.
        ExpectFixedText(file, start + 1, 32, fmt::format("Bone_{}_{}", shown.anim, bone), joint);
        ExpectFixedText(file, start + 33, 32,
                        parent < 0 ? "" : fmt::format("Bone_{}_{}", shown.anim, parent),
                        joint + " parent");
        fields.add(joint + " rotation", start + 65, Vector3());
        // The position is relative to the parent's: the difference of the two pivots as posed.
        // With no rotation stored, adding up the positions along the chain gives back the posed
        // pivot. A root keeps its own pivot.
        fields.add(joint + " position", start + 77,
                   shown.bones[bone].transPivot -
                       (parent < 0 ? Vector3() : shown.bones[parent].transPivot));
        fields.add(joint, start,
                   {{0, std::uint8_t{0}}, {89, std::uint16_t{0}}, {91, std::uint16_t{0}}});
    }
    // Makes sure that the sample still has a bone whose parent comes after it; without one, the
    // loop above would not test that order.
    ASSERT_EQ(shown.bones[2].parent, 3);
    // The fields gathered above are compared here, so a return before this line would leave them
    // unchecked.
    fields.expect(file);
}

/// A chunk of a 3DS file as the format lays it out: its data, then the chunks inside it.
struct ExpectedChunk {
    std::uint16_t id;
    Bytes data;
    // In the order of the file. ExpectChunk matches them by place, so a chunk that moved fails
    // even if its contents are right.
    std::vector<ExpectedChunk> inside;
};

// Lays the values one after the other without gaps. A number takes the width of its type, so the
// types of the arguments are part of the expected format; text is written without an end mark,
// which callers add as '\0'. "Geoset_0" with its '\0' gives nine bytes.
template <class... Values>
Bytes LittleEndian(const Values&... values)
{
    Layout layout;
    std::size_t at = 0;
    const auto put = [&]<class T>(const T& value) {
        // A char counts as arithmetic, so '\0' takes this branch and adds one byte.
        if constexpr (std::is_arithmetic_v<T>) {
            layout.put(at, value);
            at += sizeof value;
        } else {
            layout.put(at, std::string_view(value));
            at += std::string_view(value).size();
        }
    };
    (put(values), ...);
    return layout.bytes();
}

// `more` has to be another buffer than `bytes`, as a vector may not insert a range of its own
// elements.
void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

/// The object of a pass: its own corners, with v running up the texture, and their triangles.
ExpectedChunk ObjectOf3ds(const ExportMesh& mesh, std::size_t group, int passNumber)
{
    Bytes points, uvs;
    std::uint16_t count = 0;
    // Collects the corners of one group and numbers them from 0 within it, as each object has its
    // own list of points. `group` is the position in the mesh and `passNumber` the number used in
    // names; they differ after a hidden square, where group 1 is pass 2.
    for (const ExportVertex& corner : mesh.vertices) {
        if (corner.groupIndex != group)
            continue;
        Append(points, LittleEndian(corner.position.x, corner.position.y, corner.position.z));
        // v runs the other way in this format: a coordinate of 0.1 is stored as 0.9.
        Append(uvs, LittleEndian(corner.texCoord.x, 1 - corner.texCoord.y));
        ++count;
    }
    const auto faceCount = static_cast<std::uint16_t>(count / 3);
    Bytes faces = LittleEndian(faceCount), materialFaces, smoothing;
    for (std::uint16_t face = 0; face < faceCount; ++face) {
        const auto corner = static_cast<std::uint16_t>(3 * face);
        // Face 1 takes the corners 3, 4 and 5, followed by a word of flags. The casts are needed
        // because adding to a 16-bit number gives an int, which LittleEndian would write as four
        // bytes.
        Append(faces, LittleEndian(corner, std::uint16_t(corner + 1), std::uint16_t(corner + 2),
                                   std::uint16_t{0}));
        Append(materialFaces, LittleEndian(face));
        Append(smoothing, LittleEndian(std::uint32_t{1}));
    }
    // The material is named after the pass and lists the faces that use it, which here are all
    // faces of the object.
    Bytes material = LittleEndian(fmt::format("Material_{}", passNumber), '\0', faceCount);
    Append(material, materialFaces);
    // Points and texture coordinates are separate lists that each begin with the same count.
    Bytes pointList = LittleEndian(count), uvList = pointList;
    Append(pointList, points);
    Append(uvList, uvs);
    // The faces' chunk has data of its own and chunks after it: the material and the smoothing
    // groups lie inside it, not beside it.
    return {0x4000,
            LittleEndian(fmt::format("Geoset_{}", passNumber), '\0'),
            {{0x4100,
              {},
              {{0x4110, pointList},
               {0x4140, uvList},
               {0x4120, faces, {{0x4130, material}, {0x4150, smoothing}}}}}}};
}

/// The chunks that lie one after the other from `begin` to `end`, by their places.
std::vector<std::pair<std::size_t, std::size_t>> ChunksIn(ByteView file, std::size_t begin,
                                                          std::size_t end)
{
    // Each chunk begins with a 16-bit id and a 32-bit length that includes these six bytes. The
    // pairs returned hold the begin of a chunk, at its id, and the place just past its end.
    std::vector<std::pair<std::size_t, std::size_t>> chunks;
    while (begin < end) {
        const std::uint32_t length = ValueAt<std::uint32_t>(file, begin + 2);
        EXPECT_GE(length, 6u) << "at " << begin;
        EXPECT_LE(begin + length, end) << "at " << begin;
        // The checks above only report, so the walk has to stop by itself here: a length of 0
        // would never move on, and one that is too long would lead past the surrounding chunk.
        if (length < 6 || begin + length > end)
            break;
        chunks.emplace_back(begin, begin + length);
        begin += length;
    }
    return chunks;
}

// Compares a chunk and, by calling itself, all chunks inside it. A failed ASSERT ends the
// comparison of this chunk alone; its siblings are still compared, each with its id and place in
// the message.
void ExpectChunk(ByteView file, std::pair<std::size_t, std::size_t> chunk,
                 const ExpectedChunk& expected)
{
    const auto [begin, end] = chunk;
    const std::string what = fmt::format("chunk {:04X} at {}", expected.id, begin);
    ASSERT_EQ(ValueAt<std::uint16_t>(file, begin), expected.id) << what;
    // The format does not say where a chunk's data ends and its inner chunks begin, so the length
    // of the expected data decides it. Surplus data in the file is then read as chunks and fails
    // there.
    const std::size_t inside = begin + 6 + expected.data.size();
    // Has to come before the slice on the next line, which would otherwise reach beyond the chunk
    // and perhaps the file.
    ASSERT_LE(inside, end) << what;
    EXPECT_EQ(Bytes(file.begin() + begin + 6, file.begin() + inside), expected.data) << what;
    const auto chunks = ChunksIn(file, inside, end);
    // The loop below uses one index for both lists, so they must be equally long.
    ASSERT_EQ(chunks.size(), expected.inside.size()) << what;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        ExpectChunk(file, chunks[i], expected.inside[i]);
}

TEST_F(MeshFormats, The3dsFileHoldsTheFormatsChunksWithTheModelsValues)
{
    ExportM2to3DS(model(), "out/a.3ds", {});
    const Bytes file = ReadFile("out/a.3ds").value();

    // A colour is expected twice inside its chunk, under two ids, with three equal bytes each
    // time.
    const auto grey = [](std::uint16_t id, std::uint8_t level) {
        return ExpectedChunk{id,
                             {},
                             {{0x0011, LittleEndian(level, level, level)},
                              {0x0012, LittleEndian(level, level, level)}}};
    };
    const auto percent = [](std::uint16_t id, std::uint16_t value) {
        return ExpectedChunk{id, {}, {{0x0030, LittleEndian(value)}}};
    };
    // Apart from the name and the image, the values are the same for all materials, since a 3DS
    // file takes no colours from the passes.
    const auto material = [&](int number, std::string_view image) {
        return ExpectedChunk{0xAFFF,
                             {},
                             {{0xA000, LittleEndian(fmt::format("Material_{}", number), '\0')},
                              grey(0xA010, 178),
                              grey(0xA020, 255),
                              grey(0xA030, 0),
                              percent(0xA040, 0),
                              percent(0xA041, 0),
                              percent(0xA050, 0),
                              percent(0xA052, 0),
                              percent(0xA053, 0),
                              {0xA100, LittleEndian(std::uint16_t{3})},
                              percent(0xA084, 0),
                              {0xA087, LittleEndian(1.0f)},
                              {0xA08C, {}},
                              {0xA200,
                               {},
                               {{0x0030, LittleEndian(std::uint16_t{100})},
                                {0xA300, LittleEndian(image, '\0')},
                                {0xA351, LittleEndian(std::uint16_t{0})}}}}};
    };
    const ExpectedChunk twilight{
        0x2100,
        {},
        {{0x0010, LittleEndian(0.3f, 0.3f, 0.3f)}, {0x0013, LittleEndian(0.3f, 0.3f, 0.3f)}}};
    // With default options the file holds the model at rest, although the fixture has posed it, so
    // the expected mesh is taken at rest too.
    const ExportMesh mesh = InitCommon(scene.root, true);
    // The full contents of the editor chunk in their order. The materials come before the objects
    // that name them, and both carry the pass numbers 0 and 2, as the square between them is
    // hidden.
    const ExpectedChunk editorChunks[] = {{0x3D3E, LittleEndian(std::uint32_t{3})},
                                          material(0, "Quadrants.tga"),
                                          material(2, "Blue.tga"),
                                          {0x0100, LittleEndian(1.0f)},
                                          {0x1400, LittleEndian(1.0f)},
                                          {0x1420, LittleEndian(std::uint16_t{512})},
                                          {0x1450, LittleEndian(3.0f)},
                                          {0x1460, LittleEndian(1.0f)},
                                          {0x1500, LittleEndian(0.0f, 0.0f, 0.0f)},
                                          twilight,
                                          ObjectOf3ds(mesh, 0, 0),
                                          ObjectOf3ds(mesh, 1, 2)};

    // The whole file has to be one chunk; a tail after it would appear as a second chunk or as a
    // wrong length.
    const auto main = ChunksIn(file, 0, file.size());
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(ValueAt<std::uint16_t>(file, 0), 0x4D4D);
    // Starts at 6, past the id and length of the main chunk.
    const auto top = ChunksIn(file, 6, file.size());
    ASSERT_EQ(top.size(), 2u);
    ExpectChunk(file, top[0], {0x0002, LittleEndian(std::uint32_t{3})});
    ASSERT_EQ(ValueAt<std::uint16_t>(file, top[1].first), 0x3D3D);
    const auto editor = ChunksIn(file, top[1].first + 6, top[1].second);
    ASSERT_EQ(editor.size(), std::size(editorChunks));
    for (std::size_t i = 0; i < std::size(editorChunks); ++i)
        ExpectChunk(file, editor[i], editorChunks[i]);
}

TEST_F(MeshFormats, AModelWithNothingDrawnGivesTheBare3dsFrame)
{
    model().passes.clear();
    ExportM2to3DS(model(), "out/a.3ds", {});
    // The frame adds up from its chunks: headers of 6 for the main and the editor chunk, 10 for
    // the version, 10 for 0x3D3E, 46 for the four floats and the two-byte 0x1420 that are listed
    // with ids from 0x0100 to 0x1460 less the 2 bytes a short saves, 18 for 0x1500 and 42 for
    // 0x2100 with its two colours.
    EXPECT_EQ(fs::file_size("out/a.3ds"), 140u);
}

TEST_F(MeshFormats, X3DIsCentredAndEscapesItsNames)
{
    // All three squares are shown here, so the centre that the translation undoes is that of the
    // whole model.
    model().showGeosets[1] = true;
    // The ampersand and the apostrophe have a meaning in XML, and the names inside the file are
    // built from the file's own. Left unescaped, they would break the document or an attribute.
    ExportM2toXHTML(model(), "out/R&D's.xhtml", {}, {});
    // Matches by local name because elements of an XHTML document lie in a namespace, where a
    // plain name in XPath finds nothing. string() takes the first match and gives an empty text
    // when there is none, which is how the missing transparency is checked below.
    const auto attribute = [](const std::string& element, const std::string& name) {
        return XPath("out/R&D's.xhtml",
                     fmt::format("string(//*[local-name()='{}']/@{})", element, name));
    };
    // A quarter turn about y, as -1.570796 is minus half of pi.
    EXPECT_EQ(attribute("Transform", "rotation"), "0 1 0 -1.570796");
    EXPECT_EQ(attribute("Transform", "translation"), "-1.000000 -0.000000 0.500000");
    // The parser has already undone the escapes, so the name comes back as it was given.
    EXPECT_EQ(attribute("ImageTexture", "USE"), "R&D's_1");
    EXPECT_EQ(attribute("Material", "transparency"), "");
    // The address is relative to the document, so the image has to lie beside it in "out".
    EXPECT_TRUE(IsFile("out/" + attribute("ImageTexture", "url")));
}

TEST_F(MeshFormats, X3DKeyFramesFollowTheAnimationAndLeaveThePose)
{
    // The exporter has to pose the model for its key frames, so the vertices are kept to show that
    // it puts the earlier pose back.
    const std::vector<Vector3> before = model().vertices;
    const ExportOptions options{.x3d = {.animation = true}};
    ExportM2toX3D(model(), "a.x3d", options, Answer({"0", "4", "2.0", "2"}));
    EXPECT_EQ(model().vertices, before);
    EXPECT_EQ(XPath("a.x3d", "string(//CoordinateInterpolator[@DEF='ci_0']/@key)"),
              "0.000000 0.500000  1.0");
    // Counts the routes that lead to a coordinate node of the file: one for each of the two
    // squares drawn.
    EXPECT_EQ(XPath("a.x3d", "count(//ROUTE[@toNode=//Coordinate/@DEF])"), "2");

    // Poses the model only after the check that the export left it alone. The first vertex of the
    // first square at time 500 must then be among the key values of the first interpolator,
    // printed with the same six decimals.
    model().pose({0, 500});
    const auto [x, y, z] = model().vertices[model().indices[0]];
    EXPECT_THAT(XPath("a.x3d", "string(//CoordinateInterpolator/@keyValue)"),
                HasSubstr(fmt::format("{:f} {:f} {:f}", x, y, z)));

    // Made after the first export, so that the log holds only what the second one says.
    const LogCapture log;
    model().anims[0].timeEnd = 100;
    // One answer is supplied, and it is empty. The export is expected to go on without the
    // animation, say so in the log and still write the file, without a sensor to drive it.
    ExportM2toX3D(model(), "a.x3d", options, Answer({std::nullopt}));
    EXPECT_THAT(log.text, HasSubstr("The animation is left out"));
    EXPECT_THAT(ReadText("a.x3d"), Not(HasSubstr("TimeSensor")));
}

/// A value of the dump: its text, or the numbers in it.
using DumpValue = std::variant<std::string, std::vector<double>>;

std::vector<double> NumbersIn(std::string_view text)
{
    // Takes an optional sign, digits with or without a fraction, and an optional exponent.
    // Whatever lies between numbers is skipped, so "(1.5, -2) 3e-1" gives 1.5, -2 and 0.3 and the
    // dump is free in how it separates them.
    static const std::regex Number(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    std::vector<double> numbers;
    // The iterators walk over a std::string, which has to live as long as they do; the view given
    // need not belong to one.
    const std::string copy(text);
    for (auto match = std::sregex_iterator(copy.begin(), copy.end(), Number);
         match != std::sregex_iterator(); ++match)
        numbers.push_back(std::stod(match->str()));
    return numbers;
}

/// Flags, counts, enumerators, floats and vectors alike become numbers.
template <class... T>
DumpValue Numbers(const T&... values)
{
    std::vector<double> numbers;
    // Chooses by type: a single number for arithmetic types and enumerators, where true becomes 1;
    // four for a quaternion or Vector4; x, y and z for anything else. A new type without these
    // members does not compile.
    const auto add = [&]<class V>(const V& value) {
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>)
            numbers.push_back(static_cast<double>(value));
        else if constexpr (std::is_same_v<V, Quaternion> || std::is_same_v<V, Vector4>)
            numbers.insert(numbers.end(), {value.x, value.y, value.z, value.w});
        else
            numbers.insert(numbers.end(), {value.x, value.y, value.z});
    };
    (add(values), ...);
    return numbers;
}

/// What the dump must hold in the elements that `path` selects: the values of their leaves by
/// name, and of their attributes as "name@attribute". Repeated names join in file order.
struct DumpRecord {
    std::string path;
    std::vector<std::pair<std::string, DumpValue>> values;
};

std::map<std::string, std::string> ReadDumpRecord(const fs::path& file, const std::string& path)
{
    // The patterns work on the text of the selection. Leaf finds elements that hold text and no
    // other element, Tag those with attributes. Attribute needs the longer raw-string delimiter
    // because its pattern contains a bracket followed by a quote, which would end the string
    // early.
    static const std::regex Leaf(R"(<(\w+)[^>]*>([^<]*)</\1>)"), Tag(R"(<(\w+) ([^>]*)>)"),
        Attribute(R"re((\w+)="([^"]*)")re");
    const std::string nodes = XmlSelection(file, path);
    std::map<std::string, std::string> values;
    // Repeated elements become one value: <data time="0">1</data><data time="500">2</data> gives
    // "1 2" for data and "0 500" for data@time. Lists are compared this way, in order and with
    // their length.
    const auto join = [&](const std::string& name, const std::string& value) {
        std::string& joined = values[name];
        joined += (joined.empty() ? "" : " ") + value;
    };
    const auto each = [&nodes](const std::regex& pattern, const auto& use) {
        std::for_each(std::sregex_iterator(nodes.begin(), nodes.end(), pattern),
                      std::sregex_iterator(), use);
    };
    each(Leaf, [&](const std::smatch& leaf) { join(leaf[1], leaf[2]); });
    each(Tag, [&](const std::smatch& tag) {
        // A named copy, since the iterators below would be left dangling by a temporary string.
        const std::string attributes = tag[2];
        std::for_each(std::sregex_iterator(attributes.begin(), attributes.end(), Attribute),
                      std::sregex_iterator(), [&](const std::smatch& attribute) {
                          join(tag[1].str() + "@" + attribute[1].str(), attribute[2]);
                      });
    });
    return values;
}

// Checks only the names that the record lists, so an element of the dump that no record mentions
// is not reported. A missing name ends the record, a wrong value does not.
void ExpectDumpRecord(const fs::path& file, const DumpRecord& record)
{
    const std::map<std::string, std::string> read = ReadDumpRecord(file, record.path);
    for (const auto& [name, value] : record.values) {
        const std::string what = record.path + " " + name;
        const auto found = read.find(name);
        ASSERT_NE(found, read.end()) << what << " is missing";
        if (const auto* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(found->second, *text) << what;
            continue;
        }
        const auto& expected = std::get<std::vector<double>>(value);
        const std::vector<double> numbers = NumbersIn(found->second);
        ASSERT_EQ(numbers.size(), expected.size()) << what << ": " << found->second;
        // The tolerance grows with numbers above 1 and stays fixed below: 0.01 for an expected
        // 1000, 1e-5 for 0.3. Printed decimals thus pass, while neighbouring integers stay apart.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_NEAR(numbers[i], expected[i], 1e-5 * std::max(1.0, std::abs(expected[i])))
                << what << ": " << found->second;
    }
}

/// The values of a track's first animation, which is all that the dump shows of it.
template <class T, class Stored>
DumpRecord TrackRecord(const std::string& path, const Animated<T, Stored>& track)
{
    // The track's element holds its type and sequence beside one "data" for each key, which
    // ReadDumpRecord joins to one list of times and one of values.
    DumpRecord record{path + "/*", {{"type", Numbers(track.type)}, {"seq", Numbers(track.seq)}}};
    const auto keys = track.keys(0);
    std::vector<double> times, values;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        times.push_back(keys.time(key));
        const auto numbers = std::get<std::vector<double>>(Numbers(keys.value(key)));
        values.insert(values.end(), numbers.begin(), numbers.end());
    }
    // Fails for a track without keys in its first animation, as such a record would have nothing
    // to compare.
    EXPECT_FALSE(times.empty()) << path;
    record.values.emplace_back("data@time", times);
    record.values.emplace_back("data", values);
    return record;
}

/// The header's fields by the names of the dump, beside those of the loaded model.
constexpr std::pair<std::string_view, std::uint32_t ModelHeader::*> HeaderFields[] = {
    {"nameLength", &ModelHeader::nameLength},
    {"nameOfs", &ModelHeader::nameOfs},
    {"GlobalModelFlags", &ModelHeader::GlobalModelFlags},
    {"nGlobalSequences", &ModelHeader::nGlobalSequences},
    {"ofsGlobalSequences", &ModelHeader::ofsGlobalSequences},
    {"nAnimations", &ModelHeader::nAnimations},
    {"ofsAnimations", &ModelHeader::ofsAnimations},
    {"nAnimationLookup", &ModelHeader::nAnimationLookup},
    {"ofsAnimationLookup", &ModelHeader::ofsAnimationLookup},
    {"nBones", &ModelHeader::nBones},
    {"ofsBones", &ModelHeader::ofsBones},
    {"nKeyBoneLookup", &ModelHeader::nKeyBoneLookup},
    {"ofsKeyBoneLookup", &ModelHeader::ofsKeyBoneLookup},
    {"nVertices", &ModelHeader::nVertices},
    {"ofsVertices", &ModelHeader::ofsVertices},
    {"nViews", &ModelHeader::nViews},
    {"nColors", &ModelHeader::nColors},
    {"ofsColors", &ModelHeader::ofsColors},
    {"nTextures", &ModelHeader::nTextures},
    {"ofsTextures", &ModelHeader::ofsTextures},
    {"nTransparency", &ModelHeader::nTransparency},
    {"ofsTransparency", &ModelHeader::ofsTransparency},
    {"nTexAnims", &ModelHeader::nTexAnims},
    {"ofsTexAnims", &ModelHeader::ofsTexAnims},
    {"nTexReplace", &ModelHeader::nTexReplace},
    {"ofsTexReplace", &ModelHeader::ofsTexReplace},
    {"nTexFlags", &ModelHeader::nTexFlags},
    {"ofsTexFlags", &ModelHeader::ofsTexFlags},
    {"nBoneLookup", &ModelHeader::nBoneLookup},
    {"ofsBoneLookup", &ModelHeader::ofsBoneLookup},
    {"nTexLookup", &ModelHeader::nTexLookup},
    {"ofsTexLookup", &ModelHeader::ofsTexLookup},
    {"nTexUnitLookup", &ModelHeader::nTexUnitLookup},
    {"ofsTexUnitLookup", &ModelHeader::ofsTexUnitLookup},
    {"nTransparencyLookup", &ModelHeader::nTransparencyLookup},
    {"ofsTransparencyLookup", &ModelHeader::ofsTransparencyLookup},
    {"nTexAnimLookup", &ModelHeader::nTexAnimLookup},
    {"ofsTexAnimLookup", &ModelHeader::ofsTexAnimLookup},
    {"nBoundingTriangles", &ModelHeader::nBoundingTriangles},
    {"ofsBoundingTriangles", &ModelHeader::ofsBoundingTriangles},
    {"nBoundingVertices", &ModelHeader::nBoundingVertices},
    {"ofsBoundingVertices", &ModelHeader::ofsBoundingVertices},
    {"nBoundingNormals", &ModelHeader::nBoundingNormals},
    {"ofsBoundingNormals", &ModelHeader::ofsBoundingNormals},
    {"nAttachments", &ModelHeader::nAttachments},
    {"ofsAttachments", &ModelHeader::ofsAttachments},
    {"nAttachLookup", &ModelHeader::nAttachLookup},
    {"ofsAttachLookup", &ModelHeader::ofsAttachLookup},
    {"nEvents", &ModelHeader::nEvents},
    {"ofsEvents", &ModelHeader::ofsEvents},
    {"nLights", &ModelHeader::nLights},
    {"ofsLights", &ModelHeader::ofsLights},
    {"nCameras", &ModelHeader::nCameras},
    {"ofsCameras", &ModelHeader::ofsCameras},
    {"nCameraLookup", &ModelHeader::nCameraLookup},
    {"ofsCameraLookup", &ModelHeader::ofsCameraLookup},
    {"nRibbonEmitters", &ModelHeader::nRibbonEmitters},
    {"ofsRibbonEmitters", &ModelHeader::ofsRibbonEmitters},
    {"nParticleEmitters", &ModelHeader::nParticleEmitters},
    {"ofsParticleEmitters", &ModelHeader::ofsParticleEmitters},
};

/// Each value that the dump takes from the model, where it takes it from: the loaded model, or
/// the model's and the view's files at their formats' offsets.
class DumpSources {
public:
    // The members below have been initialised by the time the body runs, so each step may read the
    // model, its header and both files. The steps only append records and do not depend on one
    // another.
    explicit DumpSources(const Model& shown) : model(shown)
    {
        addHeader();
        addSkeleton();
        addLookups();
        addVertices();
        addView();
        addPasses();
        addRendering();
        addEffects();
        addMiscellaneous();
    }

    // Filled by the constructor; the test reads it and compares the records one by one.
    std::vector<DumpRecord> records;

private:
    static constexpr std::string_view Geometry = "/m2/GeometryAndRendering/";

    void addHeader()
    {
        // The reference into `records` is good only until the next record is added, as the vector
        // may then move its elements. All fields are therefore filled in before the push_back
        // below, and the same holds for the other places that keep such a reference.
        DumpRecord& fields = records.emplace_back(DumpRecord{"/m2/header/*", {}});
        for (const auto& [name, field] : HeaderFields)
            fields.values.emplace_back(name, Numbers(header.*field));
        fields.values.emplace_back("lodname", model.lodName);
        // The name is read from the model's file at the offset that the header gives, up to its
        // terminating zero.
        fields.values.emplace_back(
            "name", std::string(reinterpret_cast<const char*>(file.data()) + header.nameOfs));
        records.push_back({"/m2/info/*", {{"modelname", model.modelName}}});
        for (const auto& [name, sphere] : {std::pair{"collisionSphere", header.collisionSphere},
                                           {"boundSphere", header.boundSphere}})
            records.push_back({fmt::format("/m2/header/{}/*", name),
                               {{"min", Numbers(sphere.min)},
                                {"max", Numbers(sphere.max)},
                                {"radius", Numbers(sphere.radius)}}});
    }

    void addSkeleton()
    {
        const std::string skeleton = "/m2/SkeletonAndAnimation/";
        const std::vector<std::uint32_t>& globals = model.source->globals;
        records.push_back({skeleton + "GlobalSequences/*",
                           {{"Sequence", std::vector<double>(globals.begin(), globals.end())}}});
        // The elements are addressed by their id, which is expected to be the position in the
        // list. The "length" of the dump is the time at which the loaded animation ends.
        for (std::size_t id = 0; const ModelAnimation& anim : model.anims) {
            records.push_back({fmt::format("{}Animations/Animation[@id={}]/*", skeleton, id++),
                               {{"animID", Numbers(anim.animID)},
                                {"length", Numbers(anim.timeEnd)},
                                {"moveSpeed", Numbers(anim.moveSpeed)},
                                {"flags", Numbers(anim.flags)},
                                {"probability", Numbers(anim.probability)},
                                {"d1", Numbers(anim.d1)},
                                {"d2", Numbers(anim.d2)},
                                {"playSpeed", Numbers(anim.playSpeed)},
                                {"boxA", Numbers(anim.boxA)},
                                {"boxB", Numbers(anim.boxB)},
                                {"rad", Numbers(anim.rad)},
                                {"NextAnimation", Numbers(anim.NextAnimation)},
                                {"Index", Numbers(anim.Index)}}});
        }
        for (std::size_t id = 0; id < model.bones.size(); ++id) {
            const Bone& bone = model.bones[id];
            const ModelBoneDef& def = bone.boneDef;
            const std::string path = fmt::format("{}Bones/Bone[@id={}]", skeleton, id);
            // Most values are those of the bone's definition as the file has it, so the parent and
            // pivot are not the loaded ones; the billboard flag comes from the loaded bone.
            records.push_back({path + "/*",
                               {{"keyboneid", Numbers(def.keyboneid)},
                                {"billboard", Numbers(bone.billboard)},
                                {"parent", Numbers(def.parent)},
                                {"geoid", Numbers(def.geoid)},
                                {"unknown", Numbers(def.unknown)},
                                {"pivot", Numbers(def.pivot)}}});
            // Bones without a keyed translation get no track records. Where there is one, the
            // rotation is expected to have keys as well, or TrackRecord fails; in the sample, bone
            // 1 has both.
            if (bone.trans.sizes > 0) {
                records.push_back(TrackRecord(path + "/trans", bone.trans));
                records.push_back(TrackRecord(path + "/rot", bone.rot));
            }
        }
    }

    /// From the model file, but for the animations' one.
    void addLookups()
    {
        // The unnamed last parameter only carries the type of the table's elements, which also
        // gives the step from one to the next.
        const auto lookup = [&]<class T>(std::string_view name, std::uint32_t count,
                                         std::uint32_t offset, T) {
            // An empty table has no elements in the dump, and a record for it would be reported as
            // missing.
            if (count == 0)
                return;
            DumpRecord& list =
                records.emplace_back(DumpRecord{fmt::format("/m2//{}s/*", name), {}});
            std::vector<double> values;
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(ValueAt<T>(file, offset + sizeof(T) * i));
            list.values.emplace_back(std::string(name), values);
            // The elements are expected to be numbered from 0 in the order of the table: for three
            // of them the joined ids read "0 1 2".
            std::vector<double> ids(count);
            std::iota(ids.begin(), ids.end(), 0);
            list.values.emplace_back(std::string(name) + "@id", ids);
        };
        lookup("BoneLookup", header.nBoneLookup, header.ofsBoneLookup, std::uint16_t{});
        // Signed, like the attachments' table: an entry whose bytes are all ones has to be read as
        // -1 and not as 65535.
        lookup("KeyBoneLookup", header.nKeyBoneLookup, header.ofsKeyBoneLookup, std::int16_t{});
        lookup("TexLookup", header.nTexLookup, header.ofsTexLookup, std::uint16_t{});
        lookup("AttachLookup", header.nAttachLookup, header.ofsAttachLookup, std::int16_t{});
        const std::vector<double> animations(model.animLookup.begin(), model.animLookup.end());
        records.push_back(
            {"/m2/SkeletonAndAnimation/AnimationLookups/*", {{"AnimationLookup", animations}}});
    }

    void addVertices()
    {
        // Positions are compared as the file stores them, in its own axes and at rest, from the
        // first twelve bytes of each vertex. The pose of the loaded model plays no part.
        for (std::size_t id = 0; id < header.nVertices; ++id) {
            const std::size_t at = header.ofsVertices + sizeof(ModelVertex) * id;
            records.push_back(
                {fmt::format("{}Vertices/Vertice[@id={}]/*", Geometry, id),
                 {{"pos", Numbers(ValueAt<float>(file, at), ValueAt<float>(file, at + 4),
                                  ValueAt<float>(file, at + 8))}}});
        }
    }

    void addView()
    {
        DumpRecord& views = records.emplace_back(DumpRecord{std::string(Geometry) + "Views/*", {}});
        // The view's header holds a count and an offset of four bytes each for every table, so the
        // counts lie eight bytes apart. The one at 36 counts the texture units, and 40 says where
        // they begin, which the loop below uses.
        for (const auto& [name, offset] : {std::pair{"Indices", 4},
                                           {"Triangles", 12},
                                           {"Properties", 20},
                                           {"Subs", 28},
                                           {"TexUnits", 36}})
            views.values.emplace_back(std::string(name) + "@size",
                                      Numbers(ValueAt<std::uint32_t>(view, offset)));
        for (std::size_t id = 0; id < model.geosets.size(); ++id) {
            const ModelGeoset& geoset = model.geosets[id];
            records.push_back(
                {fmt::format("{}Views/Geosets/Geoset[@id={}]/*", Geometry, id),
                 {{"id", Numbers(geoset.id)},
                  {"vstart", Numbers(geoset.vstart)},
                  {"vcount", Numbers(geoset.vcount)},
                  {"istart", Numbers(geoset.istart)},
                  {"icount", Numbers(geoset.icount)},
                  {"nSkinnedBones", Numbers(geoset.nSkinnedBones)},
                  {"StartBones", Numbers(geoset.StartBones)},
                  {"rootBone", Numbers(geoset.rootBone)},
                  {"nBones", Numbers(geoset.nBones)},
                  {"BoundingBox", Numbers(geoset.BoundingBox[0], geoset.BoundingBox[1])},
                  {"radius", Numbers(geoset.radius)}}});
        }
        // The order is that of the fields in the file, since a name's index times two is its
        // offset: "op2" is number 3 and lies at 6, where the fixture put 5 plus the unit's number.
        // A name inserted here would shift all those after it.
        static constexpr std::string_view TexUnitFields[] = {
            "flags",   "shading", "op",        "op2",      "colorIndex", "flagsIndex",
            "texunit", "mode",    "textureid", "texunit2", "transid",    "texanimid"};
        for (std::size_t id = 0; id < ValueAt<std::uint32_t>(view, 36); ++id) {
            DumpRecord& unit = records.emplace_back(
                DumpRecord{fmt::format("{}Views/TexUnits/TexUnit[@id={}]/*", Geometry, id), {}});
            const std::size_t at = ValueAt<std::uint32_t>(view, 40) + sizeof(ModelTexUnit) * id;
            for (std::size_t field = 0; field < std::size(TexUnitFields); ++field) {
                const std::size_t offset = at + 2 * field;
                // The colour's index is the one signed field, so that bytes of all ones mean -1
                // there; the others are read without a sign.
                unit.values.emplace_back(std::string(TexUnitFields[field]),
                                         TexUnitFields[field] == "colorIndex"
                                             ? Numbers(ValueAt<std::int16_t>(view, offset))
                                             : Numbers(ValueAt<std::uint16_t>(view, offset)));
            }
        }
    }

    void addPasses()
    {
        // All passes are expected, hidden squares included, since the dump describes the model and
        // not what is drawn.
        for (std::size_t id = 0; id < model.passes.size(); ++id) {
            const ModelRenderPass& pass = model.passes[id];
            // These two colours are worked out for the pass at the model's current pose, so the
            // model must not be posed anew between the dump and this comparison.
            const auto [ocol, ecol] = model.colorsOf(pass);
            records.push_back(
                {fmt::format("{}Views/RenderPasses/RenderPass[@id={}]/*", Geometry, id),
                 {{"indexStart", Numbers(pass.indexStart)},
                  {"indexCount", Numbers(pass.indexCount)},
                  {"vertexStart", Numbers(pass.vertexStart)},
                  {"vertexEnd", Numbers(pass.vertexEnd)},
                  {"tex", Numbers(pass.tex)},
                  {"useEnvMap", Numbers(pass.useEnvMap)},
                  {"cull", Numbers(pass.cull)},
                  {"trans", Numbers(pass.trans)},
                  {"unlit", Numbers(pass.unlit)},
                  {"noZWrite", Numbers(pass.noZWrite)},
                  {"billboard", Numbers(pass.billboard)},
                  {"p", Numbers(pass.p)},
                  {"texanim", Numbers(pass.texanim)},
                  {"color", Numbers(pass.color)},
                  {"opacity", Numbers(pass.opacity)},
                  {"blendmode", Numbers(pass.blendmode)},
                  {"geoset", Numbers(pass.geoset)},
                  {"swrap", Numbers(pass.swrap)},
                  {"twrap", Numbers(pass.twrap)},
                  {"ocol", Numbers(ocol)},
                  {"ecol", Numbers(ecol)}}});
        }
    }

    void addRendering()
    {
        for (std::size_t id = 0; id < model.colors.size(); ++id) {
            const std::string path = fmt::format("{}Colors/Color[@id={}]", Geometry, id);
            records.push_back(TrackRecord(path + "/color", model.colors[id].color));
            records.push_back(TrackRecord(path + "/opacity", model.colors[id].opacity));
        }
        for (std::size_t id = 0; id < model.transparency.size(); ++id)
            records.push_back(
                TrackRecord(fmt::format("{}Transparency/Tran[@id={}]/trans", Geometry, id),
                            model.transparency[id].trans));
        for (std::size_t id = 0; id < header.nTextures; ++id) {
            const std::size_t at = header.ofsTextures + sizeof(ModelTextureDef) * id;
            DumpRecord& texture = records.emplace_back(
                DumpRecord{fmt::format("{}Textures/Texture[@id={}]/*", Geometry, id),
                           {{"type", Numbers(ValueAt<std::uint32_t>(file, at))},
                            {"flags", Numbers(ValueAt<std::uint32_t>(file, at + 4))}}});
            // Only a texture of type 0 carries a file name, at the offset stored twelve bytes into
            // its definition. For other types the type and flags are all that is compared.
            if (ValueAt<std::uint32_t>(file, at) == 0) {
                const auto* name = reinterpret_cast<const char*>(file.data()) +
                                   ValueAt<std::uint32_t>(file, at + 12);
                texture.values.emplace_back("name", std::string(name));
            }
        }
    }

    void addEffects()
    {
        const std::string effects = "/m2/Effects/";
        for (std::size_t id = 0; id < model.texAnims.size(); ++id) {
            const std::string path = fmt::format("{}TexAnims/TexAnim[@id={}]", effects, id);
            records.push_back(TrackRecord(path + "/trans", model.texAnims[id].trans));
            records.push_back(TrackRecord(path + "/rot", model.texAnims[id].rot));
            records.push_back(TrackRecord(path + "/scale", model.texAnims[id].scale));
        }
        for (std::size_t id = 0; id < model.particleSystems.size(); ++id) {
            const ParticleSystem& system = model.particleSystems[id];
            // The texture is expected by the id of the loaded texture, not by the index that the
            // particle system stores.
            records.push_back(
                {fmt::format("{}Particles/Particle[@id={}]/*", effects, id),
                 {{"colors", Numbers(system.colors[0], system.colors[1], system.colors[2])},
                  {"sizes", Numbers(system.sizes[0], system.sizes[1], system.sizes[2])},
                  {"mid", Numbers(system.mid)},
                  {"slowdown", Numbers(system.slowdown)},
                  {"rotation", Numbers(system.rotation)},
                  {"pos", Numbers(system.pos)},
                  {"texture", Numbers(model.ownTextureAt(system.textureIndex).id())},
                  {"blend", Numbers(system.blend)},
                  {"order", Numbers(system.order)},
                  {"ParticleType", Numbers(system.ParticleType)},
                  {"manim", Numbers(system.manim)},
                  {"mtime", Numbers(system.mtime)},
                  {"rows", Numbers(system.rows)},
                  {"cols", Numbers(system.cols)},
                  {"billboard", Numbers(system.billboard)},
                  {"rem", Numbers(system.rem)},
                  {"flags", Numbers(system.flags)},
                  {"EmitterType", Numbers(system.EmitterType)},
                  {"tofs", Numbers(system.tofs)}}});
        }
    }

    void addMiscellaneous()
    {
        const std::string miscellaneous = "/m2/Miscellaneous/";
        for (std::size_t id = 0; id < model.atts.size(); ++id) {
            const ModelAttachment& point = model.atts[id];
            records.push_back({fmt::format("{}Attachments/Attachment[@id={}]/*", miscellaneous, id),
                               {{"id", Numbers(point.id)},
                                {"bone", Numbers(point.bone)},
                                {"pos", Numbers(point.pos)}}});
        }
        for (std::size_t id = 0; id < model.events.size(); ++id) {
            const ModelEvent& event = model.events[id];
            // The id is four characters without an end mark, so the text is built with its length.
            // It is compared as text, "$FSD" for the sample's event.
            records.push_back({fmt::format("{}Events/Event[@id={}]/*", miscellaneous, id),
                               {{"id", std::string(event.id.data(), event.id.size())},
                                {"dbid", Numbers(event.dbid)},
                                {"bone", Numbers(event.bone)},
                                {"pos", Numbers(event.pos)},
                                {"type", Numbers(event.type)},
                                {"seq", Numbers(event.seq)},
                                {"nTimes", Numbers(event.nTimes)},
                                {"ofsTimes", Numbers(event.ofsTimes)}}});
        }
    }

    // The order of these members matters, because each is initialised from those above it: the
    // header and the file from the model, the view from the file that was opened by the model's
    // lodName. `view` looks into `viewFile`, which must live as long, and the model must outlive
    // the whole object.
    const Model& model;
    const ModelHeader& header = model.header;
    const ByteView file = model.fileBytes();
    const MPQFile viewFile{model.lodName};
    const ByteView view = viewFile.bytes();
};

TEST_F(MeshFormats, TheDumpHoldsEachValueOfTheModelUnderItsName)
{
    // The sample's files hold these alike; they differ on the loaded model, which the dump reads.
    Model& shown = model();
    shown.anims[0].d1 = 250;
    shown.anims[0].d2 = 750;
    shown.bones[2].boneDef.geoid = 3;
    shown.bones[2].boneDef.unknown = 5;
    // One pass with the flag and the others without it, so the dump cannot pass by writing the
    // same value for all.
    ASSERT_EQ(std::ranges::count(shown.passes, true, &ModelRenderPass::useEnvMap), 1);

    ExportModelInfo(shown, "info.xml");
    // Naming the member of the temporary directly keeps the whole object alive for the loop. A
    // function that returned a reference to the records would not extend its life in the same way.
    for (const DumpRecord& record : DumpSources(shown).records)
        ExpectDumpRecord("info.xml", record);
    EXPECT_EQ(XPath("info.xml", "string(/m2//Animation/animName)"), "???");

    // Comes last because the model's view can no longer be opened afterwards, neither by the dump
    // nor by DumpSources.
    shown.lodName = "Gone.skin";
    EXPECT_THAT([&] { ExportModelInfo(shown, "info.xml"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Unable to load Lod: [Gone.skin]")));
}

TEST_F(GlTest, AWorldObjectsObjNamesItsImagesWhereTheyAre)
{
    const SampleGame game;
    WMO wmo(sample::WaystationFile);
    wmo.loadGroup(WMO::AllGroups);
    // The expected corners are listed by group, then batch, then index, which is the order in
    // which the file is expected to hold them. Positions and normals change axes on the way,
    // texture coordinates do not.
    std::vector<ExportVertex> corners;
    for (const WMOGroupPart& group : wmo.groups) {
        for (const WMOBatch& batch : group.batches) {
            for (const std::uint16_t index : group.indicesOf(batch))
                corners.push_back({.position = ConvertPositionAxes(group.vertices[index]),
                                   .texCoord = group.texCoords[index],
                                   .normal = ConvertPositionAxes(group.normals[index])});
        }
    }
    // If u and v were equal at all corners, an export that swapped them would pass; this makes
    // sure that the sample can show it.
    ASSERT_TRUE(std::ranges::any_of(corners, [](const ExportVertex& corner) {
        return corner.texCoord.x != corner.texCoord.y;
    }));

    // With the folders kept, the file is looked for in the object's own folder below the current
    // one, otherwise directly in the current one. The contents have to be the same in both cases.
    for (const bool preserveDirs : {true, false}) {
        ExportWMOtoOBJ(wmo, game.folder / "a.obj", {.preserveDirs = preserveDirs});
        const std::vector<SeenTriangle> read =
            ReadWithAssimp(DiskPath(".", preserveDirs ? FolderOf(wmo.name) : "") / "a.obj");
        // Has to hold before the loop, which reaches into `read` by the index of the corner.
        ASSERT_EQ(read.size() * 3, corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const SeenTriangle& triangle = read[i / 3];
            // The names are bound by position, so they follow the order in which ExportVertex
            // declares its members; the last two are not compared.
            const auto& [position, texCoord, normal, group, bone] = corners[i];
            // Triangles are matched by their order and corners without a turn, which is stricter
            // than ExpectSameValues: corner 7 of the model must be corner 1 of triangle 2.
            ASSERT_LT((triangle.corners[i % 3] - position).length(), 1e-3f) << i;
            ASSERT_LT((triangle.normals[i % 3] - normal).length(), 1e-3f) << i;
            const Vector2 uv = triangle.texCoords[i % 3] - texCoord;
            ASSERT_LT(std::hypot(uv.x, uv.y), 1e-3f) << i;
        }
    }
}

} // namespace
} // namespace lumbrix::test
