/*
 * Writes a model as an X3D scene, either as a document of its own or inside a web page. The two
 * entry points add their head, let the scene writer fill the middle through the same text buffer,
 * add their tail and save. Each drawn pass becomes a shape whose corners are listed one by one,
 * and an animation then refers to those shapes by name. Textures are saved while the scene is
 * being built, so they are on disk before the document is.
 */
#include "export/x3d/modelexport_x3d.h"

#include "export/export_geometry.h"
#include "export/export_textures.h"
#include "export/vertex_texts.h"
#include "export/x3d/x3d_animation.h"

#include <set>

namespace lumbrix {
namespace {

/// Where the page gets X3DOM, which shows the scene in the browser.
constexpr std::string_view RuntimeStyleSheet = "https://www.x3dom.org/download/x3dom.css";
constexpr std::string_view RuntimeScript = "https://www.x3dom.org/download/x3dom.js";

constexpr std::string_view X3DHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE X3D PUBLIC "ISO//Web3D//DTD X3D 3.0//EN" "http://www.web3d.org/specifications/x3d-3.0.dtd">
<X3D xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' profile='Full' version='3.0' xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-3.0.xsd'>)";

// A format string with two places, for the style sheet and for the start of the paragraph. A
// literal brace added here would have to be doubled.
constexpr std::string_view PageHead =
    R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
    <meta http-equiv="Content-Type" content="text/html;charset=utf-8" />
    <title>Lumbrix X3D export</title>
    <link rel="stylesheet" type="text/css" href="{}" />
</head>
<body>
    <p>{}
    <X3D xmlns="http://www.web3d.org/specifications/x3d-namespace" id="someUniqueId" showStat="false" showLog="false" x="0px" y="0px" width="600px" height="600px">)";

constexpr std::string_view PageTail = R"(

      </X3D>
    </p>
    <script type="text/javascript" src="{}"></script>
</body>
</html>)";

// The negated middle of the bounding box: x from -1 to 3 has its middle at 1 and gives -1. A model
// without vertices is not moved.
Vector3 GetCenterOffset(const Model& model, bool initPoseOnly)
{
    if (model.origVertices.empty())
        return {};
    Vector3 min = ExportPosition(model, 0, initPoseOnly), max = min;
    for (std::size_t vertex = 1; vertex < model.origVertices.size(); ++vertex) {
        const Vector3 position = ExportPosition(model, vertex, initPoseOnly);
        for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            min.*axis = std::min(min.*axis, position.*axis);
            max.*axis = std::max(max.*axis, position.*axis);
        }
    }
    return -(min + (max - min) * 0.5f);
}

// Keeps references to the model, the path and the options, which must outlive it. One object
// serves one export, as its text and its record of saved textures are not reset.
class SceneWriter {
public:
    SceneWriter(Model& exported, const fs::path& file, const ExportOptions& chosen, bool inPage)
        : model(exported), path(file), options(chosen), xhtml(inPage)
    {
    }

    void WriteX3DScene(const KeyFrameRateQuestion& ask)
    {
        LogExportSettings("X3D", model.modelName, path.native(), options, &model);
        writer.line("<!-- Exported with Lumbrix -->");
        writer.incLevel();
        // Closed on return, after the transforms have been closed below, so the callers can go on
        // with their tail at once.
        const auto scene = writer.block("</Scene>", "<Scene>");
        writer.line("<Background skyColor='0.273438 0.367188 0.472656 '/>");

        const int transforms = options.x3d.centerModel ? OpenTransforms() : 0;
        for (const DrawnPass& drawn : DrawnPasses(model)) {
            WriteShape(drawn);
            writer.out.line();
        }
        // Comes after the shapes, because its routes name their coordinates, which must be defined
        // by then.
        if (options.x3d.animation)
            WriteX3DAnimation(writer, model, ask);
        // The number of open transforms depends on the model's angles, so they are closed by count
        // and not by guards.
        for (int i = 0; i < transforms; ++i) {
            writer.decLevel();
            writer.line("</Transform>");
        }
    }

    IndentedWriter writer;

private:
    /// Turns the model as the view does, about its centre. Returns how many are open.
    int OpenTransforms()
    {
        writer.line("<Viewpoint position='0 0 {:f}'/>", model.pos.z);
        // Starts at 1 for the translation, which is opened in any case. Angles of (0, 90, 0) add
        // one rotation of 1.570796 about y, and 2 is returned.
        int count = 1;
        for (const auto& [axis, degrees] :
             {std::pair{"1 0 0", model.rot.x}, {"0 1 0", model.rot.y}, {"0 0 1", model.rot.z}}) {
            if (degrees != 0) {
                writer.line("<Transform rotation='{} {:f}'>", axis,
                            degrees * std::numbers::pi / 180);
                writer.incLevel();
                ++count;
            }
        }
        // The innermost transform acts first: the centre moves to the origin before the model
        // turns about z, then y, then x.
        const auto [x, y, z] = GetCenterOffset(model, options.initPoseOnly);
        writer.line("<Transform translation='{:f} {:f} {:f}'>", x, y, z);
        writer.incLevel();
        return count;
    }

    void WriteShape(const DrawnPass& drawn)
    {
        const auto shape = writer.block("</Shape>", "<Shape>");
        {
            const auto appearance = writer.block("</Appearance>", "<Appearance>");
            WriteMaterial(drawn.pass);
            WriteTexture(drawn.pass.tex);
        }

        // The indices count the corners written below, not the model's vertices. The first
        // triangle is "1 2 0 -1", which starts at another corner than 0 1 2 but runs the same way
        // round, and -1 ends the face.
        writer.line("<IndexedFaceSet solid='false' coordIndex='");
        for (std::size_t k = 0; k < drawn.indices.size(); k += 3)
            writer.out.write("{} {} {} -1 ", k + 1, k + 2, k);
        writer.out.line("'>");
        writer.incLevel();
        // The interpolator's route sends its values to this name, so both must build it from the
        // pass's index in the same way.
        WriteCorners(fmt::format("Coordinate DEF='pl_{}' point", drawn.index), drawn, positions);
        WriteCorners("Normal vector", drawn, normals);
        WriteCorners("TextureCoordinate point", drawn, texCoords);
        writer.decLevel();
        writer.line("</IndexedFaceSet>");
    }

    void WriteMaterial(const ModelRenderPass& pass)
    {
        const auto [ocol, ecol] = model.colorsOf(pass);
        writer.begin("<Material diffuseColor='{:f} {:f} {:f}' ", ocol.x, ocol.y, ocol.z);
        if (pass.useEnvMap)
            writer.out.write("shininess='18.0' ");
        // A page gets neither the emissive colour nor the transparency. X3D counts the other way
        // from alpha, so an alpha of 0.75 is written as 0.25.
        if (!xhtml)
            writer.out.write("emissiveColor='{:f} {:f} {:f}' transparency='{:f}' ", ecol.x, ecol.y,
                             ecol.z, 1 - ocol.w);
        writer.out.line("/>");
    }

    void WriteTexture(int index)
    {
        const std::string name = fmt::format("{}_{}", path.stem().string(), index);
        // The insertion fails for a texture that an earlier pass has saved, and the shape then
        // refers to the first definition. For "wolf.x3d" and texture 3 that is "wolf_3", with the
        // image in "wolf_3.png" beside the document.
        if (!savedTextures.insert(index).second)
            return writer.line("<ImageTexture USE='{}'/>", EscapeXml(name));
        SaveTexture(model.textureAt(index), path.parent_path() / (name + ".png"));
        writer.line("<ImageTexture DEF='{0}' url='{0}.png' />", EscapeXml(name));
    }

    // The element's text ends in the name of an attribute, whose quote is opened here and closed
    // by the guard. A vertex shared by several triangles is repeated for each, in the order that
    // the face indices and the interpolator count on.
    void WriteCorners(std::string_view element, const DrawnPass& drawn, const VertexTexts& texts)
    {
        const auto list = writer.block("' />", "<{}='", element);
        for (const std::uint16_t index : drawn.indices)
            writer.line("{}", texts[index]);
    }

    Model& model;
    const fs::path& path;
    const ExportOptions& options;
    bool xhtml;

    // Initialized from the model and the options above, so these must stay declared first. The
    // normals are those at rest even when the positions are posed.
    const VertexTexts positions = PositionTexts(model, options.initPoseOnly);
    const VertexTexts normals = RestNormalTexts(model);
    const VertexTexts texCoords = FlippedTexCoordTexts(model);
    std::set<int> savedTextures;
};

} // namespace

void ExportM2toX3D(Model& model, const fs::path& path, const ExportOptions& options,
                   const KeyFrameRateQuestion& ask)
{
    SceneWriter scene(model, path, options, false);
    // The writer's own buffer, so that head, scene and tail end up in one text in the order of
    // these calls.
    TextFile& out = scene.writer.out;
    out.lines(X3DHead);
    scene.WriteX3DScene(ask);
    out.line("</X3D>");
    out.save(path);
}

void ExportM2toXHTML(Model& model, const fs::path& path, const ExportOptions& options,
                     const KeyFrameRateQuestion& ask)
{
    SceneWriter scene(model, path, options, true);
    TextFile& out = scene.writer.out;
    out.lines(fmt::format(PageHead, RuntimeStyleSheet, ' '));
    scene.WriteX3DScene(ask);
    out.lines(fmt::format(PageTail, RuntimeScript));
    out.save(path);
}

} // namespace lumbrix
