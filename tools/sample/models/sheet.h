#pragma once

// One texture for all the pieces of a model, and the materials that models share.

#include "sample/paint.h"

namespace lumbrix::sample {

class Sheet {
public:
    Sheet(int width, int height) : width(width), height(height) {}

    /// Gives the mesh a patch of that many texels and returns it mapped there. Patches are laid in
    /// rows, so the tallest should come first.
    Mesh add(const Mesh& mesh, int columns, int rows, Shader shader);

    /// Paints the patches, with a soft light from above painted in.
    Image paint() const;

private:
    struct Piece {
        Mesh mesh;
        Patch patch;
        Shader shader;
    };

    int width, height;
    int left = 0, top = 0, bottom = 0; ///< of the next patch and of its row
    std::vector<Piece> pieces;
};

/// A mesh together with its mirror image.
Mesh Paired(const Mesh& left, const std::function<int(int)>& otherBone = std::identity());

/// A sheet that can be seen, and is lit, from both sides.
Mesh DoubleSided(const Mesh& mesh);

/// A horn, claw or spike that bends through `middle`.
Mesh Horn(Vector3 base, Vector3 middle, Vector3 tip, float radius, int bone = 0, int sides = 8);

/// A closed band around the z axis.
Mesh Torus(Vector3 centre, float radius, float thickness, int sides = 16);

Shader Plain(Colour colour);

/// From one colour to another along a tube.
Shader Lengthwise(Colour from, Colour to);

/// With streaks of reflected sky and ground.
Shader Metal(Colour colour);

Shader Wood(Colour colour);

/// For an ellipsoid that looks along +x, wherever it was turned afterwards.
Shader Eye(Colour iris);

} // namespace lumbrix::sample
