/*
 * Builds a 3D Studio file in memory as a tree of nested chunks and writes it to disk in one go at
 * the end. Each drawn pass becomes one material and one mesh object, tied together by a name
 * derived from the pass index. Chunks are opened as scope guards, so the C++ block structure is
 * the nesting of the file. Materials and scene settings come first, then the objects that refer to
 * those materials.
 */
#include "export/modelexport_3ds.h"

#include "export/export_geometry.h"
#include "export/export_textures.h"
#include "platform/byte_writer.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

enum class Chunk : std::uint16_t {
    Version = 0x0002,
    FloatColour = 0x0010,
    ByteColour = 0x0011,
    LinearByteColour = 0x0012,
    LinearFloatColour = 0x0013,
    Percentage = 0x0030,
    MasterScale = 0x0100,
    ShadowBias = 0x1400,
    ShadowMapSize = 0x1420,
    ShadowFilter = 0x1450,
    RayTraceBias = 0x1460,
    ConstructionPlane = 0x1500,
    AmbientLight = 0x2100,
    Editor = 0x3D3D,
    MeshVersion = 0x3D3E,
    NamedObject = 0x4000,
    TriangleMesh = 0x4100,
    VertexList = 0x4110,
    FaceList = 0x4120,
    FaceMaterial = 0x4130,
    MappingCoordinates = 0x4140,
    SmoothingGroups = 0x4150,
    Main = 0x4D4D,
    MaterialName = 0xA000,
    Ambient = 0xA010,
    Diffuse = 0xA020,
    Specular = 0xA030,
    Shininess = 0xA040,
    ShininessStrength = 0xA041,
    Transparency = 0xA050,
    TransparencyFalloff = 0xA052,
    ReflectionBlur = 0xA053,
    SelfIllumination = 0xA084,
    WireSize = 0xA087,
    SoftShading = 0xA08C,
    Shading = 0xA100,
    TextureMap = 0xA200,
    MapName = 0xA300,
    MapTiling = 0xA351,
    Material = 0xAFFF,
};
using enum Chunk;

constexpr std::uint32_t FormatVersion = 3;
constexpr std::uint16_t PhongShading = 3;

// Adds chunk framing to a plain byte buffer: a 16-bit id, a 32-bit size and then the content. The
// size counts the six header bytes and all nested chunks, so a Percentage chunk with one 16-bit
// value has size 8.
class ChunkWriter : public ByteWriter {
public:
    /// The chunk holds all that is written while the result lives.
    [[nodiscard]] auto open(Chunk id)
    {
        // The offset is kept rather than a pointer, since the buffer may move in memory as it
        // grows.
        const std::size_t start = size();
        write(id);
        write<std::uint32_t>(0);
        // The guard captures this writer, so it must end before the writer does. Guards in one
        // block end in reverse order, which closes an inner chunk before the one around it. Until
        // a guard ends, its size field still holds zero.
        return ScopeExit([this, start] {
            patch(start + sizeof(Chunk), static_cast<std::uint32_t>(size() - start));
        });
    }

    // The width of each value in the file follows from its C++ type, which is why callers spell
    // out `std::uint16_t{0}` instead of passing a plain 0. Without values, the chunk is a bare
    // header of size 6.
    template <class... Values>
    void chunk(Chunk id, const Values&... values)
    {
        const auto scope = open(id);
        (write(values), ...);
    }

    void name(Chunk id, std::string_view text)
    {
        const auto scope = open(id);
        writeZeroTerminated(text);
    }

    // Gives the same level twice, as a plain and as a linear colour. Each inner chunk takes 6 + 3
    // = 9 bytes, so the whole has size 24.
    void grey(Chunk id, std::uint8_t level)
    {
        const auto scope = open(id);
        chunk(ByteColour, level, level, level);
        chunk(LinearByteColour, level, level, level);
    }

    void noPercent(Chunk id)
    {
        const auto scope = open(id);
        chunk(Percentage, std::uint16_t{0});
    }
};

// WriteMaterial defines this name and WriteFaces refers to it; both must take it from here, or the
// faces lose their material.
std::string MaterialNameOf(const DrawnPass& drawn)
{
    return fmt::format("Material_{}", drawn.index);
}

void WriteMaterial(ChunkWriter& out, const DrawnPass& drawn, const fs::path& image)
{
    const auto material = out.open(Material);
    out.name(MaterialName, MaterialNameOf(drawn));
    out.grey(Ambient, 178);
    out.grey(Diffuse, 255);
    out.grey(Specular, 0);
    for (const Chunk id :
         {Shininess, ShininessStrength, Transparency, TransparencyFalloff, ReflectionBlur})
        out.noPercent(id);
    out.chunk(Shading, PhongShading);
    out.noPercent(SelfIllumination);
    out.chunk(WireSize, 1.0f);
    out.chunk(SoftShading);

    // The material's guard is still alive here, so the map becomes a child of the material and
    // closes first.
    const auto map = out.open(TextureMap);
    out.chunk(Percentage, std::uint16_t{100});
    // Only the file name goes in, without a folder, because the image is saved in the folder of
    // the model file.
    out.name(MapName, image.filename().native());
    out.chunk(MapTiling, std::uint16_t{0});
}

void WriteSceneSettings(ChunkWriter& out)
{
    constexpr Vector3 Twilight{0.3f, 0.3f, 0.3f};
    out.chunk(MasterScale, 1.0f);
    out.chunk(ShadowBias, 1.0f);
    out.chunk(ShadowMapSize, std::uint16_t{512});
    out.chunk(ShadowFilter, 3.0f);
    out.chunk(RayTraceBias, 1.0f);
    out.chunk(ConstructionPlane, Vector3());
    const auto light = out.open(AmbientLight);
    out.chunk(FloatColour, Twilight);
    out.chunk(LinearFloatColour, Twilight);
}

void WriteFaces(ChunkWriter& out, const DrawnPass& drawn)
{
    // The corner count fits 16 bits, so there are at most 65535 / 3 = 21845 faces and the cast
    // loses nothing.
    const auto faceCount = static_cast<std::uint16_t>(drawn.indices.size() / 3);
    const auto list = out.open(FaceList);
    out.write(faceCount);
    for (int face = 0; face < faceCount; ++face) {
        // Corners are not shared between faces, so the indices simply count up: face 2 writes 6,
        // 7, 8 and then 0 for its flags.
        for (const int cornerOrFlags : {3 * face, 3 * face + 1, 3 * face + 2, 0})
            out.write(static_cast<std::uint16_t>(cornerOrFlags));
    }
    {
        // This block ends the material chunk before the smoothing groups open. Both are then
        // siblings inside the face list, which stays open to the end of the function.
        const auto material = out.open(FaceMaterial);
        out.writeZeroTerminated(MaterialNameOf(drawn));
        out.write(faceCount);
        for (std::uint16_t face = 0; face < faceCount; ++face)
            out.write(face);
    }
    const auto smoothing = out.open(SmoothingGroups);
    out.writeArray(std::vector<std::uint32_t>(faceCount, 1));
}

void WriteObject(ChunkWriter& out, const Model& model, const DrawnPass& drawn, bool initPoseOnly)
{
    // A pass never has more corners than this holds: a view counts them in 16 bits too.
    const auto cornerCount = static_cast<std::uint16_t>(drawn.indices.size());
    const auto object = out.open(NamedObject);
    out.writeZeroTerminated(fmt::format("Geoset_{}", drawn.index));
    const auto mesh = out.open(TriangleMesh);
    {
        const auto list = out.open(VertexList);
        out.write(cornerCount);
        // Vertices are written once per corner, in the order of the pass's indices. The mapping
        // coordinates below must follow the same order, as the two lists are matched by position.
        for (const std::uint16_t index : drawn.indices)
            out.write(ExportPosition(model, index, initPoseOnly));
    }
    {
        const auto list = out.open(MappingCoordinates);
        out.write(cornerCount);
        for (const std::uint16_t index : drawn.indices) {
            const auto [u, v] = model.origVertices[index].texcoords;
            // The vertical texture axis is turned round: a v of 0.25 is written as 0.75.
            out.write(Vector2{u, 1 - v});
        }
    }
    WriteFaces(out, drawn);
}

} // namespace

void ExportM2to3DS(const Model& model, const fs::path& path, const ExportOptions& options)
{
    LogExportSettings("3DS", model.modelName, path.native(), options, &model);
    const std::vector<DrawnPass> passes = DrawnPasses(model);
    TextureFiles textures;
    ChunkWriter out;
    {
        // This block must end before the bytes are used, since the sizes of the two outermost
        // chunks are filled in only when their guards go.
        const auto main = out.open(Main);
        out.chunk(Version, FormatVersion);
        const auto editor = out.open(Editor);
        out.chunk(MeshVersion, FormatVersion);
        for (const DrawnPass& drawn : passes)
            WriteMaterial(out, drawn,
                          textures.save(model, drawn.pass, drawn.index, path.parent_path()));
        WriteSceneSettings(out);
        for (const DrawnPass& drawn : passes)
            WriteObject(out, model, drawn, options.initPoseOnly);
    }
    WriteFile(path, out.bytes());
}

} // namespace lumbrix
