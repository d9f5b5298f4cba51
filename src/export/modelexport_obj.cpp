/*
 * Exports models and world objects as OBJ text with a matching MTL file. Both exporters first
 * write positions, texture coordinates and normals for every face corner, then the faces, which
 * merely count through those corners. No index is therefore looked up for a face: the passes or
 * batches must be visited in the same order in every step. Text collects in two buffers that are
 * saved together at the end, whereas textures are saved while materials are written.
 */
#include "export/modelexport_obj.h"

#include "data/axes.h"
#include "export/export_geometry.h"
#include "export/export_textures.h"
#include "export/text_file.h"
#include "export/vertex_texts.h"
#include "platform/archive_name.h"
#include "platform/output_file.h"
#include "scene/world/wmo.h"

namespace lumbrix {
namespace {

/// An OBJ file and its MTL file. Every corner of a face has a vertex of its own.
class ObjFiles {
public:
    ObjFiles(const fs::path& objPath, std::string_view release)
        : path(objPath), mtlPath(fs::path(path).replace_extension(".mtl"))
    {
        const std::string mtlName = mtlPath.filename();
        mtl.lines(fmt::format("#\n# {}\n#\n\n", mtlName));
        obj.line("# Wavefront OBJ exported by Lumbrix {}\r\n", release);
        obj.line("mtllib {}\r\n", mtlName);
    }

    /// The faces of the next `corners` vertices.
    void writeFaces(std::size_t corners)
    {
        // One number serves position, texture coordinate and normal, since the three lists run in
        // parallel. From 1, six corners give the faces 1 2 3 and 4 5 6 and leave `next` at 7. The
        // corner count must be a multiple of three.
        for (const std::size_t end = next + corners; next < end; next += 3)
            obj.line("f {0}/{0}/{0} {1}/{1}/{1} {2}/{2}/{2}", next, next + 1, next + 2);
    }

    // Derived from the running index, so it covers the faces written so far: (7 - 1) / 3 = 2.
    std::size_t faceCount() const { return (next - 1) / 3; }

    void save() const
    {
        // The material library goes first, so a failure there leaves no new OBJ file that refers
        // to it.
        mtl.save(mtlPath);
        obj.save(path);
    }

    TextFile obj, mtl;

private:
    // The order matters: members are initialised as declared, and `mtlPath` is computed from
    // `path`.
    fs::path path, mtlPath;
    // OBJ counts vertices from 1, not 0.
    std::size_t next = 1;
};

void WriteMaterial(TextFile& mtl, const fs::path& image, const PassColors& colors)
{
    const auto& [ocol, ecol] = colors;
    // The image's stem is the material name, and the `usemtl` line in ExportM2toOBJ has to derive
    // it in the same way.
    mtl.line("newmtl {}", image.stem().string());
    mtl.line("illum 2");
    mtl.line("Kd {:f} {:f} {:f}", ocol.x, ocol.y, ocol.z);
    mtl.line("Ka 0.700000 0.700000 0.700000");
    mtl.line("Ks {:f} {:f} {:f}", ecol.x, ecol.y, ecol.z);
    mtl.line("Ke 0.000000 0.000000 0.000000");
    mtl.line("Ns 0.000000");
    mtl.line("map_Kd {}\r\n", image.filename().string());
}

/// Writes a line for every corner, and then their number.
void WriteCorners(TextFile& obj, const std::vector<DrawnPass>& passes, std::string_view what,
                  const VertexTexts& lines)
{
    std::size_t count = 0;
    for (const DrawnPass& drawn : passes) {
        // `lines` holds one ready text per model vertex; a vertex used by several corners has its
        // text repeated for each.
        for (const std::uint16_t index : drawn.indices)
            obj.line("{}", lines[index]);
        count += drawn.indices.size();
    }
    obj.line("# {} {}\r\n", count, what);
}

// Remembers a batch between the steps of the export. The references point into the WMO, which must
// outlive the list.
struct Batch {
    const WMOGroupPart& group;
    const WMOBatch& batch;
    std::size_t number;
    std::string material;
};

/// Saves a batch's texture, writes its material and returns the material's name.
std::string WriteMaterial(TextFile& mtl, const WMO& wmo, const WMOBatch& batch,
                          TextureFiles& textures, const fs::path& folder, bool preserveDirs)
{
    // The path is made relative to the output folder, so the MTL file still finds its images when
    // the folder is moved as a whole.
    const fs::path image =
        textures.save(wmo.textureOf(batch), folder, preserveDirs).lexically_proximate(folder);

    // The name drops the extension and uses backslashes, while `map_Kd` keeps the path as it is:
    // `walls/brick.tga` gives the material `walls\brick`.
    std::string name = fs::path(image).replace_extension();
    std::ranges::replace(name, '/', '\\');
    mtl.line("newmtl {}", name);
    mtl.line("Kd 0.750000 0.750000 0.750000");
    mtl.line("Ka 0.250000 0.250000 0.250000");
    mtl.line("Ks 0.000000 0.000000 0.000000");
    mtl.line("Ns 0.000000");
    mtl.line("map_Kd {}\r\n", image.string());
    return name;
}

// Calls `write` for each corner, batch after batch. The caller runs it once per kind of line, and
// each run yields the same sequence, which the shared face index relies on.
template <class Write>
void WriteCorners(TextFile& obj, const std::vector<Batch>& batches, Write write)
{
    for (const Batch& part : batches) {
        for (const std::uint16_t index : part.group.indicesOf(part.batch))
            write(part.group, index);
    }
    obj.line();
}

} // namespace

void ExportM2toOBJ(const Model& model, const fs::path& path, const ExportOptions& options)
{
    LogExportSettings("OBJ", model.modelName, path.native(), options, &model);
    ObjFiles files(path, "v0.7.0.1 r506");
    TextFile& obj = files.obj;
    const std::vector<DrawnPass> passes = DrawnPasses(model);

    // All three lists must be complete for all passes before the faces, and in the order of
    // `passes`, because writeFaces counts from the first corner of the first pass.
    WriteCorners(obj, passes, "vertices", PositionTexts(model, options.initPoseOnly, "v "));
    WriteCorners(obj, passes, "texture coordinates", FlippedTexCoordTexts(model, "vt "));
    WriteCorners(obj, passes, "normals", RestNormalTexts(model, "vn "));

    TextureFiles textures;
    for (const auto& [index, pass, indices] : passes) {
        const fs::path image = textures.save(model, pass, index, path.parent_path());
        WriteMaterial(files.mtl, image, model.colorsOf(pass));
        obj.line("g Geoset_{}", index);
        obj.line("usemtl {}", image.stem().string());
        obj.line("s 1");
        files.writeFaces(indices.size());
        obj.line("# {} triangles in group\r\n", indices.size() / 3);
    }
    obj.line("# {} triangles total\r\n", files.faceCount());
    files.save();
}

void ExportWMOtoOBJ(const WMO& wmo, const fs::path& chosenPath, const ExportOptions& options)
{
    // The object's own folder is added below the chosen one only on request; the textures and both
    // text files then go there.
    const fs::path folder =
        MakeDirectories(chosenPath.parent_path(), options.preserveDirs ? FolderOf(wmo.name) : "");
    const fs::path path = folder / chosenPath.filename();
    LogExportSettings("OBJ", wmo.name, path.native(), options, nullptr);
    ObjFiles files(path, "v0.5.0.8");
    TextFile& obj = files.obj;

    TextureFiles textures;
    std::vector<Batch> batches;
    for (const WMOGroupPart& group : wmo.groups) {
        // The number starts again at 0 in each group, so only together with the group's index does
        // it tell batches apart.
        for (std::size_t number = 0; const WMOBatch& batch : group.batches)
            batches.push_back(
                {group, batch, number++,
                 WriteMaterial(files.mtl, wmo, batch, textures, folder, options.preserveDirs)});
    }

    // Positions and normals pass through the same change of axes, which keeps the normals in line
    // with the surface.
    const auto writeVector = [&obj](const char* kind, Vector3 inFileAxes) {
        const auto [x, y, z] = ConvertPositionAxes(inFileAxes);
        obj.line("{} {:g} {:g} {:g}", kind, x, y, z);
    };
    WriteCorners(obj, batches, [&](const WMOGroupPart& group, std::size_t i) {
        writeVector("v", group.vertices[i]);
    });
    WriteCorners(obj, batches, [&](const WMOGroupPart& group, std::size_t i) {
        // OBJ measures the vertical coordinate from the bottom, so 0.25 becomes 0.75.
        obj.line("vt {:g} {:g}", group.texCoords[i].x, 1 - group.texCoords[i].y);
    });
    WriteCorners(obj, batches, [&](const WMOGroupPart& group, std::size_t i) {
        writeVector("vn", group.normals[i]);
    });

    for (const auto& [group, batch, number, material] : batches) {
        obj.line("g Geoset_{}_{}_tex_{}", group.index, number, batch.material);
        obj.line("s 1");
        obj.line("usemtl {}", material);
        // Advances the index by the batch's count, which has to equal the number of corners
        // written for it above; otherwise all later batches would point at the wrong vertices.
        files.writeFaces(batch.count);
        obj.line();
    }
    files.save();
}

} // namespace lumbrix
