/*
 * Turning recomputes right from the new dir, so both stay perpendicular to up; the view is built
 * from a point one dir ahead.
 */
#include "scene/free_camera.h"

#include "scene/gl.h"

namespace lumbrix {

void FreeCamera::Rotate(float degrees)
{
    angles.y += degrees;
    const float angle = ToRadians(degrees);
    dir = Normalized(dir * std::cos(angle) - right * std::sin(angle));
    right = Cross(dir, up);
}

void FreeCamera::Setup() const
{
    const Vector3 centre = pos + dir;
    gluLookAt(pos.x, pos.y, pos.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}

} // namespace lumbrix
