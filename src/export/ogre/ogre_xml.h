/*
 * Writes a vector as one empty element, its coordinates with six fixed decimals.
 */
#pragma once

#include "data/vector.h"
#include "export/indented_writer.h"

namespace lumbrix {

inline void WriteOgreVector(IndentedWriter& xml, std::string_view element, Vector3 v)
{
    xml.line(R"(<{} x="{:f}" y="{:f}" z="{:f}" />)", element, v.x, v.y, v.z);
}

} // namespace lumbrix
