#pragma once

// Reads our exports back with the `assimp` program, and holds them against what the view shows.

#include "export/export_geometry.h"
#include "platform/files.h"

namespace lumbrix::test {

/// The colours of a material as assimp gives them back.
struct SeenMaterial {
    Vector3 ambient, diffuse, specular, emissive;
    float opacity = 1;
};

struct SeenTriangle {
    std::array<Vector3, 3> corners;
    /// Of its texture, at its centre.
    Pixel colour;
    /// With v running down the texture, as in the game's files.
    std::array<Vector2, 3> texCoords{};
    /// Left at zero when the file has none.
    std::array<Vector3, 3> normals{};
    SeenMaterial material;
};

/// Throws when assimp refuses the file, or a texture is not where the file says: from
/// `imageFolder`, or else from beside the file.
std::vector<SeenTriangle> ReadWithAssimp(const fs::path& file,
                                         const std::optional<fs::path>& imageFolder = {});

/// The colour that the view shows for the centre of these texture coordinates.
Pixel ColourAtCentre(const Image& texture, const std::array<Vector2, 3>& texCoords);

/// What the view shows of a tree.
std::vector<SeenTriangle> TrianglesOf(const ExportMesh& mesh);

/// Expects the same triangles in any order, once `change` has moved the shown ones.
void ExpectSameTriangles(const std::vector<SeenTriangle>& read, std::vector<SeenTriangle> shown,
                         const Matrix& change = {});

} // namespace lumbrix::test
