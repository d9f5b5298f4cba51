/*
 * Draws a picture over the whole view as a textured unit square, then lets an optional frame
 * source supply the picture for the next draw. Construction uploads first, since that binds the
 * texture which the filter and wrapping calls act on.
 */
#include "scene/background.h"

#include <algorithm>

namespace lumbrix {

Background::Background(const Image& picture, FrameSource frames) : video(std::move(frames))
{
    upload(picture);
    SetLinearFilters();
    // Else each edge of the view would show a trace of the opposite one.
    SetWrapping(GL_CLAMP_TO_EDGE);
}

void Background::upload(const Image& picture) const
{
    glBindTexture(GL_TEXTURE_2D, texture.id());
    const int limit = GlInteger(GL_MAX_TEXTURE_SIZE);
    // Each side is capped by itself: with a limit of 4096, 5000 by 1000 becomes 4096 by 1000.
    if (picture.width <= limit && picture.height <= limit)
        UploadImage(picture);
    else
        UploadImage(
            Resampled(picture, std::min(picture.width, limit), std::min(picture.height, limit)));
}

void Background::draw()
{
    const PushedAttributes state(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, texture.id());

    const PushedMatrix projection(GL_PROJECTION);
    glLoadIdentity();
    // y runs down, like the picture's rows.
    gluOrtho2D(0, 1, 1, 0);
    glBegin(GL_QUADS);
    for (const Vector2 corner : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
        glTexCoord2f(corner.x, corner.y);
        glVertex2f(corner.x, corner.y);
    }
    glEnd();

    // Without a new frame, the last picture stays.
    if (const std::optional<Image> next = video ? video() : std::nullopt)
        upload(*next);
}

} // namespace lumbrix
