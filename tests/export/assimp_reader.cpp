/*
 * Reads an exported model back through the assimp tool and compares it with the mesh it came from.
 * ReadWithAssimp has the file converted to OBJ and parses that text with its materials, while
 * TrianglesOf takes the same kind of triangles straight from an ExportMesh. ExpectSameTriangles
 * then matches the two lists by corners and by texture colour.
 */
#include "assimp_reader.h"

#include "platform/text.h"
#include "support/disk.h"
#include "support/math_matchers.h"
#include "support/pictures.h"
#include "support/tools.h"

#include <map>

namespace lumbrix::test {
namespace {

struct Statement {
    std::string keyword, rest;

    // Counts from 0 after the keyword and throws if the line has too few values.
    float number(std::size_t index) const { return LeadingFloat(Split(rest, ' ').at(index)); }
};

std::vector<Statement> ReadStatements(const fs::path& file)
{
    std::vector<Statement> statements;
    // Kept in a variable because the lines are views into it.
    const std::string text = ReadText(file);
    for (const std::string_view line : SplitLines(text)) {
        // Lines without a blank carry no value and are dropped.
        if (const std::size_t blank = line.find(' '); blank != std::string_view::npos)
            statements.push_back(
                {std::string(line.substr(0, blank)), std::string(Trim(line.substr(blank)))});
    }
    return statements;
}

struct Material {
    SeenMaterial colours;
    Image texture;
};

Vector3 ColourOf(const Statement& line)
{
    return {line.number(0), line.number(1), line.number(2)};
}

std::map<std::string, Material> ReadMaterials(const fs::path& mtl, const fs::path& folder)
{
    std::map<std::string, Material> byName;
    // Materials may share a texture, which is then decoded just once.
    std::map<std::string, Image> byFile;
    // Stays valid while materials are added, since a std::map does not move its entries.
    Material* material = nullptr;
    for (const Statement& line : ReadStatements(mtl)) {
        if (line.keyword == "newmtl")
            material = &byName[line.rest];
        // Lines before the first newmtl belong to no material.
        if (material == nullptr)
            continue;
        SeenMaterial& colours = material->colours;
        if (line.keyword == "Ka")
            colours.ambient = ColourOf(line);
        else if (line.keyword == "Kd")
            colours.diffuse = ColourOf(line);
        else if (line.keyword == "Ks")
            colours.specular = ColourOf(line);
        else if (line.keyword == "Ke")
            colours.emissive = ColourOf(line);
        else if (line.keyword == "d")
            colours.opacity = line.number(0);
        if (line.keyword != "map_Kd")
            continue;
        if (!byFile.contains(line.rest))
            byFile[line.rest] = DecodeWithFfmpeg(folder / line.rest).at(0);
        material->texture = byFile[line.rest];
    }
    return byName;
}

/// With the same winding, from whichever corner.
bool SameCorners(std::array<Vector3, 3> a, const std::array<Vector3, 3>& b)
{
    const auto near = [](Vector3 p, Vector3 q) { return (p - q).length() < 1e-3f; };
    // Tries abc, bca and cab. The mirrored order acb is not among them, so a triangle facing the
    // other way does not match.
    for (std::size_t turn = 0; turn < a.size(); ++turn) {
        if (std::ranges::equal(a, b, near))
            return true;
        std::ranges::rotate(a, a.begin() + 1);
    }
    return false;
}

} // namespace

Pixel ColourAtCentre(const Image& texture, const std::array<Vector2, 3>& texCoords)
{
    const Vector2 centre = (texCoords[0] + texCoords[1] + texCoords[2]) * (1 / 3.0f);
    const auto texel = [](float fraction, int side) {
        // Wraps coordinates as a repeating texture does: -0.25 becomes 0.75, which is texel 3 of
        // 4. A tiny negative fraction can round up to 1, and the minimum keeps that inside the
        // picture.
        return std::min(static_cast<int>((fraction - std::floor(fraction)) * side), side - 1);
    };
    return texture.at(texel(centre.x, texture.width), texel(centre.y, texture.height));
}

std::vector<SeenTriangle> ReadWithAssimp(const fs::path& file,
                                         const std::optional<fs::path>& imageFolder)
{
    // What assimp has understood comes back as an OBJ of its own writing.
    RunTool({"assimp", "export", file, "assimp.obj"});
    const std::map<std::string, Material> materials =
        ReadMaterials("assimp.mtl", imageFolder.value_or(file.parent_path()));

    std::vector<SeenTriangle> triangles;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> texCoords;
    std::string material;
    for (const Statement& line : ReadStatements("assimp.obj")) {
        if (line.keyword == "v") {
            positions.push_back({line.number(0), line.number(1), line.number(2)});
        } else if (line.keyword == "vt") {
            // OBJ counts this coordinate from the bottom, pictures from the top, so 0.25 becomes
            // 0.75.
            texCoords.push_back({line.number(0), 1 - line.number(1)});
        } else if (line.keyword == "vn") {
            normals.push_back({line.number(0), line.number(1), line.number(2)});
        } else if (line.keyword == "usemtl") {
            material = line.rest;
        } else if (line.keyword == "f") {
            SeenTriangle& triangle = triangles.emplace_back();
            for (std::size_t i = 0; i < triangle.corners.size(); ++i) {
                // A corner is written as position/texture/normal, with indices from 1 and the
                // normal optional. The first three corners are read, so faces have to be
                // triangles.
                const std::vector<std::string_view> indices =
                    Split(Split(line.rest, ' ').at(i), '/');
                triangle.corners[i] = positions.at(LeadingInt(indices.at(0)) - 1);
                triangle.texCoords[i] = texCoords.at(LeadingInt(indices.at(1)) - 1);
                if (indices.size() > 2)
                    triangle.normals[i] = normals.at(LeadingInt(indices.at(2)) - 1);
            }
            // Throws unless a usemtl naming a known material came before the face.
            const Material& used = materials.at(material);
            triangle.colour = ColourAtCentre(used.texture, triangle.texCoords);
            triangle.material = used.colours;
        }
    }
    return triangles;
}

std::vector<SeenTriangle> TrianglesOf(const ExportMesh& mesh)
{
    // In the order of the groups, as a vertex finds its texture by its group index.
    std::vector<Image> textures;
    for (const ExportGroup& group : mesh.groups)
        textures.push_back(group.model->textureAt(group.pass.tex).pixels());

    std::vector<SeenTriangle> triangles;
    // Three consecutive vertices form a triangle, so their number must be a multiple of three. The
    // first one's group stands for all three.
    for (auto v = mesh.vertices.begin(); v != mesh.vertices.end(); v += 3) {
        triangles.push_back({{v[0].position, v[1].position, v[2].position},
                             ColourAtCentre(textures[v->groupIndex],
                                            {v[0].texCoord, v[1].texCoord, v[2].texCoord})});
    }
    return triangles;
}

// The change takes the shown corners into the space of the file read. The shown list is a copy
// because its corners are changed in place.
void ExpectSameTriangles(const std::vector<SeenTriangle>& read, std::vector<SeenTriangle> shown,
                         const Matrix& change)
{
    // Two empty lists would otherwise pass as equal.
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(read.size(), shown.size());
    for (SeenTriangle& triangle : shown) {
        std::array<Vector3, 3>& corners = triangle.corners;
        for (Vector3& corner : corners)
            corner = change.transformPoint(corner);
        // Searched by position because the file may list its triangles in another order.
        const auto found = std::ranges::find_if(
            read, [&](const SeenTriangle& other) { return SameCorners(corners, other.corners); });
        ASSERT_NE(found, read.end()) << "no triangle at " << testing::PrintToString(corners);
        ASSERT_THAT(found->colour, IsColour(triangle.colour)) << testing::PrintToString(corners);
    }
}

} // namespace lumbrix::test
