#pragma once

#include "platform/bytes.h"
#include "scene/model/m2_format.h"

namespace lumbrix {

class Model;
struct ModelData;

/// One geoset drawn once, with one texture and one blend mode.
struct ModelRenderPass {
    /// Sets the pass's GL state. False, with nothing changed, when the pass is not drawn.
    bool init(const Model& model) const;
    void deinit(const Model& model) const;

    /// Whole triangles of the view's `indices`.
    std::uint32_t indexStart = 0, indexCount = 0;
    /// Holds every vertex that those indices name; the end is exclusive.
    std::uint32_t vertexStart = 0, vertexEnd = 0;
    int geoset = 0;
    /// Into the model's textures, `texAnims`, `colors` and `transparency`; each -1 for none.
    int tex = -1, texanim = -1, color = -1, opacity = -1;
    BlendMode blendmode = BlendMode::Opaque;
    bool useEnvMap = false;
    /// One-sided and opaque.
    bool cull = false;
    bool trans = false;
    bool unlit = false;
    bool noZWrite = false;
    bool billboard = false;
    bool swrap = false, twrap = false;
    /// The height of the geoset's centre.
    float p = 0;
};

/// One level of detail of a model: a view file as checked data.
struct ModelView {
    /// Into the model's vertices.
    std::vector<std::uint16_t> indices;
    /// Their ranges are checked like those of the passes.
    std::vector<ModelGeoset> geosets;
    std::vector<bool> showGeosets;
    /// By geoset, and within one in the file's order.
    std::vector<ModelRenderPass> passes;
};

/// Needs neither the GL nor the archives. Throws `FormatError`.
ModelView ReadModelView(ByteView bytes, const ModelData& model, bool useEnvMapping);

} // namespace lumbrix
