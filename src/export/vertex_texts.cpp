/*
 * Formats positions, normals and texture coordinates through one template, which asks a callable
 * for the numbers of each vertex. The results are in the order of the model's vertices, so a
 * vertex index finds its text directly.
 */
#include "export/vertex_texts.h"

#include "export/export_geometry.h"

#include <charconv>

namespace lumbrix {
namespace {

template <class NumbersOf>
VertexTexts TextsOf(const Model& model, std::string_view prefix, NumbersOf numbersOf)
{
    constexpr int Decimals = 6;
    // Enough for the 39 digits of the largest float.
    std::array<char, 64> digits{};

    VertexTexts texts(model.origVertices.size(), std::string(prefix));
    for (std::size_t vertex = 0; vertex < texts.size(); ++vertex) {
        for (const float number : numbersOf(vertex)) {
            // Unlike printf, this ignores the locale, so the point stays a point. It writes no
            // terminator, hence the explicit end.
            const auto written = std::to_chars(digits.begin(), digits.end(), number,
                                               std::chars_format::fixed, Decimals);
            texts[vertex].append(digits.data(), written.ptr) += ' ';
        }
        // Drops the blank after the last number. The callable must yield at least one, or the
        // prefix would lose its end.
        texts[vertex].pop_back();
    }
    return texts;
}

std::array<float, 3> NumbersOf(Vector3 v)
{
    return {v.x, v.y, v.z};
}

} // namespace

VertexTexts PositionTexts(const Model& model, bool initPoseOnly, std::string_view prefix)
{
    return TextsOf(model, prefix, [&](std::size_t i) {
        return NumbersOf(ExportPosition(model, i, initPoseOnly));
    });
}

VertexTexts RestNormalTexts(const Model& model, std::string_view prefix)
{
    return TextsOf(model, prefix,
                   [&](std::size_t i) { return NumbersOf(model.origVertices[i].normal); });
}

VertexTexts FlippedTexCoordTexts(const Model& model, std::string_view prefix)
{
    return TextsOf(model, prefix, [&](std::size_t i) {
        const auto [u, v] = model.origVertices[i].texcoords;
        // A v of 0.25 becomes 0.75.
        return std::array{u, 1 - v};
    });
}

} // namespace lumbrix
