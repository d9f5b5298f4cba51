/*
 * Builds a tube through a row of rings. One spline carries the centres and another the squared
 * radii, both over the distance along the rings. `Surface` then asks for points by `uv`, where x
 * runs round the tube and y along it, and each point is the centre plus an offset in the
 * cross-section.
 */
#include "sample/mesh.h"

#include <algorithm>

namespace lumbrix::sample {
namespace {

/// A cubic curve through values at rising distances.
class Spline {
public:
    Spline(const std::vector<float>& distances, std::vector<Vector3> points)
        : distances(distances), points(std::move(points))
    {
    }

    // Meets the two points exactly at t = 0 and 1, with the slopes from `slopeAt`, so neighbouring
    // spans join smoothly. `Tube` also asks slightly outside that range, where the cubic simply
    // runs on.
    Vector3 at(int span, float t) const
    {
        const float length = lengthOf(span), s = 1 - t;
        return (points[span] * (1 + 2 * t) + slopeAt(span) * (length * t)) * (s * s) +
               (points[span + 1] * (1 + 2 * s) - slopeAt(span + 1) * (length * s)) * (t * t);
    }

private:
    float lengthOf(int span) const { return distances[span + 1] - distances[span]; }
    Vector3 chord(int span) const { return (points[span + 1] - points[span]) / lengthOf(span); }

    Vector3 slopeAt(int point) const
    {
        const int last = static_cast<int>(points.size()) - 1;
        if (point == 0 || point == last)
            return chord(std::min(point, last - 1));
        const float before = lengthOf(point - 1), after = lengthOf(point);
        const Vector3 in = chord(point - 1), out = chord(point);
        // Each chord is weighted by the other span's length, so the nearer neighbour counts for
        // more: with lengths of 1 and 3, the first chord gets three quarters.
        Vector3 slope = (in * after + out * before) / (before + after);
        // A steeper slope would overshoot in the flatter span, and pinch the tube there.
        for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            const float limit = 3 * std::min(std::abs(in.*axis), std::abs(out.*axis));
            slope.*axis = std::clamp(slope.*axis, -limit, limit);
        }
        return slope;
    }

    // A reference, so the distances must outlive the spline. They must also rise strictly, or
    // `chord` divides by zero; two rings in a row therefore cannot share a centre.
    const std::vector<float>& distances;
    std::vector<Vector3> points;
};

} // namespace

Mesh Tube(const std::vector<Ring>& rings, const TubeStyle& style)
{
    // Blending the squares of the radii is what rounds a closed end.
    std::vector<float> distances;
    std::vector<Vector3> centres, squares;
    for (const Ring& ring : rings) {
        distances.push_back(
            centres.empty() ? 0 : distances.back() + (ring.centre - centres.back()).length());
        centres.push_back(ring.centre);
        squares.push_back({ring.width * ring.width, ring.depth * ring.depth, 0});
    }
    // Both splines take all rings even if the style picks a part, so a part keeps the slopes of
    // the whole tube at its ends.
    const Spline path(distances, centres), size(distances, squares);

    const int last = style.last < 0 ? static_cast<int>(rings.size()) - 1 : style.last;
    const int spans = last - style.first;
    return Surface(style.sides, spans * style.steps, [&](Vector2 uv) {
        // At uv.y = 1 the limit stays in the last span, with t = 1. For 4 spans, uv.y = 0.625
        // gives the third span at t = 0.5.
        const int span = style.first + std::min(static_cast<int>(uv.y * spans), spans - 1);
        float t = uv.y * spans - (span - style.first);
        // Rows crowd towards a tip, where the outline turns fastest.
        if (rings[span].width == 0)
            t = t * t;
        else if (rings[span + 1].width == 0)
            t = t * (2 - t);

        constexpr float Nearby = 0.02f;
        const Vector3 along = Normalized(path.at(span, t + Nearby) - path.at(span, t - Nearby));
        // `style.side` must not run along the tube, or this product has no direction.
        const Vector3 front = Normalized(Cross(along, style.side));
        const Vector3 square = size.at(span, t);
        // Runs from -Pi to Pi, so both ends of a row fall on the same point and the tube closes.
        const float around = (uv.x - 0.5f) * 2 * Pi;
        const Vector3 out =
            Cross(front, along) * (std::sqrt(std::abs(square.x)) * std::sin(around)) +
            front * (std::sqrt(std::abs(square.y)) * std::cos(around));
        return MeshVertex{.position = path.at(span, t) + out,
                          .skin = Between(rings[span].bone, rings[span + 1].bone, t)};
    });
}

} // namespace lumbrix::sample
