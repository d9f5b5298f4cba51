#pragma once

#include "scene/model/m2_ids.h"

namespace lumbrix {

/// Something that hangs in the tree of shown objects.
class Displayable {
public:
    Displayable() = default;
    Displayable(const Displayable&) = delete;
    Displayable& operator=(const Displayable&) = delete;
    virtual ~Displayable() = default;

    /// Multiplies the current GL matrix by the transform of an attachment point.
    virtual void setupAtt(AttachmentPoint) {}
    /// The same, while particles are drawn.
    virtual void setupAtt2(AttachmentPoint) {}
    virtual void draw() {}
    virtual void update(int /*ms*/) {}
};

} // namespace lumbrix
