/*
 * Writes a model as three text files for Ogre: a material script, a skeleton and a mesh in XML.
 * They refer to each other by names built from one base path, so the naming must stay the same
 * across the functions. Nested elements and script sections are scope guards that write their
 * closing line when they end. The mesh shares one vertex list, which faces and bone assignments
 * address by position.
 */
#include "export/ogre/modelexport_ogre.h"

#include "export/export_geometry.h"
#include "export/export_textures.h"
#include "export/ogre/ogre_skeleton.h"
#include "export/ogre/ogre_xml.h"

namespace lumbrix {
namespace {

constexpr std::string_view MeshSuffix = ".mesh.xml";

// Writes the vertices in the model's own order and without repeats, so the raw indices of passes
// can be used unchanged in the faces.
void WriteGeometry(IndentedWriter& xml, const Model& model)
{
    const auto geometry = xml.block("</sharedgeometry>", R"(<sharedgeometry vertexcount="{}">)",
                                    model.origVertices.size());
    const auto buffer = xml.block(
        "</vertexbuffer>",
        R"(<vertexbuffer positions="true" normals="true" texture_coords="1" texture_coord_dimensions_0="2">)");
    for (const ModelVertex& vertex : model.origVertices) {
        const auto element = xml.block("</vertex>", "<vertex>");
        WriteOgreVector(xml, "position", vertex.pos);
        WriteOgreVector(xml, "normal", vertex.normal);
        xml.line(R"(<texcoord u="{:f}" v="{:f}" />)", vertex.texcoords.x, vertex.texcoords.y);
    }
}

void WriteSubmeshes(IndentedWriter& xml, const Model& model, std::string_view escapedName)
{
    const auto submeshes = xml.block("</submeshes>", "<submeshes>");
    for (const auto& [index, pass, indices] : DrawnPasses(model)) {
        // The material name must match the one in WriteOgreMaterial: base `wolf` and pass index 2
        // give `wolf_2` in both. Here it is escaped for XML, which a parser undoes.
        const auto submesh =
            xml.block("</submesh>", R"(<submesh material="{}_{}" usesharedvertices="true">)",
                      escapedName, index);
        const auto faces = xml.block("</faces>", R"(<faces count="{}">)", indices.size() / 3);
        for (std::size_t k = 0; k < indices.size(); k += 3)
            xml.line(R"(<face v1="{}" v2="{}" v3="{}"/>)", indices[k], indices[k + 1],
                     indices[k + 2]);
    }
}

void WriteBoneAssignments(IndentedWriter& xml, const Model& model)
{
    const auto assignments = xml.block("</boneassignments>", "<boneassignments>");
    for (std::size_t index = 0; index < model.origVertices.size(); ++index) {
        const ModelVertex& vertex = model.origVertices[index];
        for (std::size_t slot = 0; slot < vertex.weights.size(); ++slot) {
            const std::size_t bone = vertex.boneIndices[slot];
            // Bone 0 with weight 0 is taken as an unused slot and skipped, and so is a bone the
            // model lacks. Bone 5 with weight 0 is still written.
            if ((bone != 0 || vertex.weights[slot] != 0) && bone < model.bones.size()) {
                // Weights are stored as integers and become fractions of FullWeight, so a vertex
                // bound to a single bone gets 1.000000.
                xml.line(
                    R"(<vertexboneassignment vertexindex="{}" boneindex="{}" weight="{:f}" />)",
                    index, bone, vertex.weights[slot] / float{ModelVertex::FullWeight});
            }
        }
    }
}

void WriteOgreMesh(const Model& model, const fs::path& base, const fs::path& path)
{
    const std::string name = EscapeXml(base.filename().native());
    IndentedWriter xml;
    {
        const auto mesh = xml.block("</mesh>", "<mesh>");
        WriteGeometry(xml, model);
        WriteSubmeshes(xml, model, name);
        // The link leaves out `.xml`, although the skeleton is saved as `.skeleton.xml`: it names
        // the binary file that Ogre's converter makes from it.
        xml.line(R"(<skeletonlink name="{}.skeleton" />)", name);
        WriteBoneAssignments(xml, model);
    }
    // Saved only after the block above has ended, since that is what writes the closing `</mesh>`.
    xml.out.save(path);
}

/// A material script would end the name at a blank, and take a brace or colon for its own.
std::string ScriptWord(const std::string& name)
{
    // `red fox_0` comes back in double quotes, `red_fox_0` unchanged.
    return name.find_first_of(" {}:") == std::string::npos ? name : '"' + name + '"';
}

void WriteOgreMaterial(const Model& model, const fs::path& base, const fs::path& path)
{
    IndentedWriter script;
    // Puts the head on its own line and opens a brace below it. The head is passed as an argument,
    // so braces in a name are not read as format fields; the doubled brace is the escape for a
    // single one.
    const auto section = [&script](std::string_view head) {
        script.line("{}", head);
        return script.block("}", "{{");
    };
    TextureFiles textures;
    for (const DrawnPass& drawn : DrawnPasses(model)) {
        const fs::path image = textures.save(model, drawn.pass, drawn.index, base.parent_path());
        // The four guards of one pass end with the loop body, innermost first, which closes the
        // braces before the next material begins.
        const auto material = section(
            "material " + ScriptWord(fmt::format("{}_{}", base.filename().string(), drawn.index)));
        const auto technique = section("technique");
        const auto pass = section("pass");
        script.line("ambient 0.7 0.7 0.7");
        const auto unit = section("texture_unit");
        script.line("texture {} -1", ScriptWord(image.filename()));
    }
    script.out.save(path);
}

} // namespace

void ExportM2toOgreXml(const Model& model, const fs::path& path, const ExportOptions& options)
{
    LogExportSettings("OgreXML", model.modelName, path.native(), options, &model);
    std::string base = path;
    // `out/wolf.mesh.xml` gives the base `out/wolf`. A path without the suffix is used whole, so
    // `out/wolf.xml` leads to `out/wolf.xml.material`.
    if (base.ends_with(MeshSuffix))
        base.resize(base.size() - MeshSuffix.size());

    // The mesh comes last, after the material and skeleton files it refers to.
    WriteOgreMaterial(model, base, base + ".material");
    WriteOgreSkeleton(model, base + ".skeleton.xml");
    WriteOgreMesh(model, base, path);
}

} // namespace lumbrix
