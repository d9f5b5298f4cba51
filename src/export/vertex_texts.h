#pragma once

// A model's vertices as text: numbers with six decimals and blanks between them, after a prefix.
// A vertex is a corner of several triangles, and is formatted once for all of them.

#include <string>
#include <vector>

namespace lumbrix {

class Model;

/// One for each vertex.
using VertexTexts = std::vector<std::string>;

VertexTexts PositionTexts(const Model& model, bool initPoseOnly, std::string_view prefix = {});
VertexTexts RestNormalTexts(const Model& model, std::string_view prefix = {});

/// With v running upwards.
VertexTexts FlippedTexCoordTexts(const Model& model, std::string_view prefix = {});

} // namespace lumbrix
