#pragma once

#include "export/indented_writer.h"
#include "export/x3d/modelexport_x3d.h"

namespace lumbrix {

/// Writes what moves the points "pl_<pass>" through the animation that is playing.
void WriteX3DAnimation(IndentedWriter& writer, Model& model, const KeyFrameRateQuestion& ask);

} // namespace lumbrix
