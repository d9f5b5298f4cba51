#pragma once

// The half of `BuildM2` that deals with geometry.

#include "platform/byte_writer.h"
#include "sample/m2_builder.h"

namespace lumbrix::sample {

/// Appends an array to a file and fills in the pair that points at it.
template <class Array>
void Put(ByteWriter& file, const Array& values, std::uint32_t& count, std::uint32_t& offset)
{
    file.align(sizeof(float));
    count = values.size();
    offset = values.empty() ? 0 : file.size();
    file.writeArray(values);
}

/// Writes a model's view files and gathers what they need of the model file.
class ViewWriter {
public:
    explicit ViewWriter(const M2UnitTableLead& lead);

    Bytes viewFile(const M2View& view);

    /// The vertices and lookups of the views so far.
    void putShared(ByteWriter& file, ModelHeader& h) const;

private:
    ModelTexUnit addUnit(const M2Pass& pass);
    ModelGeoset addGeoset(const M2Geoset& geoset, std::vector<std::uint16_t>& triangles);

    std::vector<ModelVertex> vertices;
    std::vector<std::uint16_t> vertexList;
    std::vector<ModelRenderFlags> renderFlags;
    std::vector<std::int16_t> textureLookup, unitLookup, transparencyLookup, textureAnimationLookup;
};

} // namespace lumbrix::sample
