/*
 * Dumps a model as a text of nested elements. Building a Dump writes everything into its
 * InfoWriter, section by section, and ExportModelInfo then saves that text. Values come from the
 * loaded model, from the bytes of its model file and from those of its view file. Many list sizes
 * are the ones a header states, so a list can hold fewer items than its size says. The object that
 * open or openList returns writes the end of the element when it is destroyed, so blocks and the
 * order of locals shape the output.
 */
#include "export/model_info/model_info.h"

#include "data/tables.h"
#include "export/model_info/info_writer.h"
#include "export/source_files.h"
#include "platform/text.h"
#include "scene/model/model.h"

namespace lumbrix {
namespace {

using namespace indent;

// The header's 32-bit fields in the order of the file, which the dump interrupts three times.
constexpr std::string_view NameFields = "nameLength nameOfs";
// WriteHeader gives each name the next 4 bytes of the header, so a name left out or added here
// shifts the value of each field after it, the spheres included.
constexpr std::string_view SkeletonFields =
    "GlobalModelFlags nGlobalSequences ofsGlobalSequences nAnimations ofsAnimations "
    "nAnimationLookup ofsAnimationLookup nBones ofsBones nKeyBoneLookup ofsKeyBoneLookup nVertices "
    "ofsVertices nViews";
// With the two lists above this makes 2 + 14 + 22 = 38 names, so the spheres are read 152 bytes
// after nameLength.
constexpr std::string_view RenderingFields =
    "nColors ofsColors nTextures ofsTextures nTransparency ofsTransparency nTexAnims ofsTexAnims "
    "nTexReplace ofsTexReplace nTexFlags ofsTexFlags nBoneLookup ofsBoneLookup nTexLookup "
    "ofsTexLookup nTexUnitLookup ofsTexUnitLookup nTransparencyLookup ofsTransparencyLookup "
    "nTexAnimLookup ofsTexAnimLookup";
constexpr std::string_view RemainingFields =
    "nBoundingTriangles ofsBoundingTriangles nBoundingVertices ofsBoundingVertices "
    "nBoundingNormals ofsBoundingNormals nAttachments ofsAttachments nAttachLookup ofsAttachLookup "
    "nEvents ofsEvents nLights ofsLights nCameras ofsCameras nCameraLookup ofsCameraLookup "
    "nRibbonEmitters ofsRibbonEmitters nParticleEmitters ofsParticleEmitters";

/// No items for a table that does not lie in its file.
template <class Record>
std::vector<Record> TableAt(const ByteReader& file, std::size_t offset, std::size_t count)
{
    // A table that does not fit is dropped whole, not cut short: if 10 records are stated and only
    // 9 fit, none is returned.
    return file.arrayAt<Record>(offset, file.holds<Record>(offset, count) ? count : 0);
}

// An offset at or beyond the end of the file gives an empty text.
std::string_view NameAt(const ByteReader& file, std::size_t offset)
{
    return offset < file.size() ? file.stringAt(offset) : "";
}

// The constructor does all the work, so the text in out is complete as soon as the object exists.
// The model is held by reference and must outlive it.
class Dump {
public:
    Dump(const Model& shown, ByteView modelFile, ByteView viewFile)
        : model(shown), file(modelFile), view(viewFile)
    {
        const auto root = out.open(None, "m2");
        WriteHeader();
        WriteSkeleton();
        WriteGeometry();
        WriteEffects();
        WriteMiscellaneous();
    }

    InfoWriter out;

private:
    void WriteHeader();
    void WriteSkeleton();
    void WriteAnimation(const ModelAnimation& anim);
    void WriteBone(const Bone& bone);
    void WriteGeometry();
    void WriteView();
    void WritePass(const ModelRenderPass& pass);
    void WriteEffects();
    void WriteParticleInfo(const ParticleSystem& system);
    void WriteMiscellaneous();
    void WriteEventInfo(const ModelEvent& event);

    const Model& model;
    // Bound through model, which must stay declared before it.
    const ModelHeader& header = model.header;
    const ByteReader file, view;
};

void Dump::WriteHeader()
{
    {
        // The extra block ends the info element before the header element begins.
        const auto info = out.open(Two, "info");
        out.values(Four)("modelname", model.modelName);
    }

    const auto element = out.open(Two, "header");
    // Reads the header as loaded rather than the bytes of the file. All reads from it share one
    // position, so their order must be that of the members of ModelHeader.
    ByteReader fields({reinterpret_cast<const std::uint8_t*>(&header), sizeof(header)});
    fields.skip(offsetof(ModelHeader, nameLength));
    const auto writeFields = [&](std::string_view names) {
        for (const std::string_view name : Split(names, ' '))
            out.values(Four)(name, fields.read<std::uint32_t>());
    };
    writeFields(NameFields);
    // Looked up in the file by its offset, so it does not advance the position in the header.
    out.values(Four)("name", NameAt(file, header.nameOfs));
    writeFields(SkeletonFields);
    out.values(Four)("lodname", model.lodName);
    writeFields(RenderingFields);
    for (const char* name : {"collisionSphere", "boundSphere"}) {
        const auto sphere = out.open(Four, name);
        const auto [min, max, radius] = fields.read<BoundingSphere>();
        out.values(Six)("min", min)("max", max)("radius", radius);
    }
    writeFields(RemainingFields);
}

void Dump::WriteSkeleton()
{
    const auto section = out.open(Two, "SkeletonAndAnimation");
    {
        // The block closes this list before Animations opens. Its size is the header's, its items
        // are the loaded ones.
        const auto list = out.openList(Two, "GlobalSequences", header.nGlobalSequences);
        for (const std::uint32_t length : model.source->globals)
            out.values(None)("Sequence", length);
    }
    out.list({Two, "Animations", header.nAnimations, Four, "Animation"}, model.anims,
             [this](const ModelAnimation& anim) { WriteAnimation(anim); });
    out.lookup("AnimationLookup", header.nAnimationLookup, model.animLookup);
    out.list({Two, "Bones", header.nBones, Four, "Bone"}, model.bones,
             [this](const Bone& bone) { WriteBone(bone); });
    // If the table does not fit in the file, the list still shows the header's count but has no
    // items.
    out.lookup("BoneLookup", header.nBoneLookup,
               TableAt<std::uint16_t>(file, header.ofsBoneLookup, header.nBoneLookup));
    out.lookup("KeyBoneLookup", header.nKeyBoneLookup,
               TableAt<std::int16_t>(file, header.ofsKeyBoneLookup, header.nKeyBoneLookup));
}

void Dump::WriteAnimation(const ModelAnimation& anim)
{
    const auto value = out.values(Six);
    value("animID", anim.animID);
    value("animName", animdb.nameOf(static_cast<int>(anim.animID)));
    value("length", anim.timeEnd)("moveSpeed", anim.moveSpeed)("flags", anim.flags);
    // Shown unsigned: the bits 0xFFFF print as 65535.
    value("probability", static_cast<std::uint16_t>(anim.probability));
    value("d1", anim.d1)("d2", anim.d2)("playSpeed", anim.playSpeed);
    value("boxA", anim.boxA)("boxB", anim.boxB)("rad", anim.rad);
    value("NextAnimation", anim.NextAnimation)("Index", anim.Index);
}

void Dump::WriteBone(const Bone& bone)
{
    // Tracks and billboard come from the loaded bone, the other values from this definition.
    const ModelBoneDef& def = bone.boneDef;
    const auto value = out.values(Six);
    value("keyboneid", def.keyboneid)("billboard", bone.billboard)("parent", def.parent);
    // Shown signed, so 0xFFFF prints as -1, as does 0xFFFFFFFF in the next value.
    value("geoid", static_cast<std::int16_t>(def.geoid));
    value("unknown", static_cast<std::int32_t>(def.unknown));
    out.track(Six, "trans", bone.trans);
    out.track(Six, "rot", bone.rot);
    out.track(Six, "scale", bone.scale);
    value("pivot", def.pivot);
}

void Dump::WriteGeometry()
{
    const auto section = out.open(Two, "GeometryAndRendering");
    // Read again from the file at the header's offset; of each vertex only the position is shown.
    out.list({Two, "Vertices", header.nVertices, Four, "Vertice"},
             TableAt<ModelVertex>(file, header.ofsVertices, header.nVertices),
             [this](const ModelVertex& vertex) { out.values(Six)("pos", vertex.pos); });
    WriteView();
    out.values(Two)("RenderFlags", "");
    out.list({Tab, "Colors", header.nColors, Four, "Color"}, model.colors,
             [this](const ModelColor& color) {
                 out.track(Four, "color", color.color);
                 out.track(Four, "opacity", color.opacity);
             });
    out.list({Tab, "Transparency", header.nTransparency, Four, "Tran"}, model.transparency,
             [this](const ModelTransparency& item) { out.track(Four, "trans", item.trans); });
    out.values(Two)("TransparencyLookup", "");
    // The definitions in the file are used because a texture's name is found through their
    // nameOfs.
    out.list({Tab, "Textures", header.nTextures, TabTwo, "Texture"},
             TableAt<ModelTextureDef>(file, header.ofsTextures, header.nTextures),
             [this](const ModelTextureDef& texture) {
                 out.values(Six)("type", static_cast<std::uint32_t>(texture.type))("flags",
                                                                                   texture.flags);
                 // Only this type gets a name element; for the others, type and flags are all that
                 // is shown.
                 if (texture.type == TextureType::File)
                     out.values(TwoTabs)("name", NameAt(file, texture.nameOfs));
             });
    out.lookup("TexLookup", header.nTexLookup,
               TableAt<std::uint16_t>(file, header.ofsTexLookup, header.nTexLookup));
    out.values(Tab)("ReplacableTextureLookup", "");
}

void Dump::WriteView()
{
    const auto section = out.open(Two, "Views");
    // The view file starts with this header, whose offsets count from the start of that file.
    const auto counts = view.at<ModelViewHeader>(0);
    // Only the sizes are shown here. Each element closes at the end of its own round, so 36
    // indices give an Indices element of size 36 with nothing in it.
    for (const auto& [name, count] : {std::pair{"Indices", counts.nIndices},
                                      {"Triangles", counts.nTriangles},
                                      {"Properties", counts.nProperties},
                                      {"Subs", counts.nSubmeshes}})
        const auto empty = out.openList(Two, name, count);

    const auto value = out.values(Six);
    // Passes and geosets are counted from the model, so their size and items agree, whereas the
    // size of TexUnits is what the view's header states.
    out.list({Tab, "RenderPasses", model.passes.size(), TabTwo, "RenderPass"}, model.passes,
             [this](const ModelRenderPass& pass) { WritePass(pass); });
    out.list({Tab, "Geosets", model.geosets.size(), TabTwo, "Geoset"}, model.geosets,
             [&](const ModelGeoset& geoset) {
                 value("id", geoset.id)("vstart", geoset.vstart)("vcount", geoset.vcount);
                 value("istart", geoset.istart)("icount", geoset.icount);
                 value("nSkinnedBones", geoset.nSkinnedBones)("StartBones", geoset.StartBones);
                 value("rootBone", geoset.rootBone)("nBones", geoset.nBones);
                 // Each corner becomes an element of the same name, told apart by order alone.
                 for (const Vector3& corner : geoset.BoundingBox)
                     value("BoundingBox", corner);
                 value("radius", geoset.radius);
             });
    out.list(
        {Tab, "TexUnits", counts.nTextureUnits, TabTwo, "TexUnit"},
        TableAt<ModelTexUnit>(view, counts.ofsTextureUnits, counts.nTextureUnits),
        [&](const ModelTexUnit& unit) {
            value("flags", unit.flags)("shading", unit.shading)("op", unit.op)("op2", unit.op2);
            value("colorIndex", unit.colorIndex)("flagsIndex", unit.flagsIndex);
            value("texunit", unit.texunit)("mode", unit.mode)("textureid", unit.textureid);
            value("texunit2", unit.texunit2)("transid", unit.transid)("texanimid", unit.texanimid);
        });
}

void Dump::WritePass(const ModelRenderPass& pass)
{
    // These two colors are not read from the pass itself but asked of the model.
    const auto [ocol, ecol] = model.colorsOf(pass);
    const auto value = out.values(Six);
    value("indexStart", pass.indexStart)("indexCount", pass.indexCount);
    value("vertexStart", pass.vertexStart)("vertexEnd", pass.vertexEnd);
    // useTex2 here and order below are constants, not values of the pass.
    value("tex", pass.tex)("useTex2", false)("useEnvMap", pass.useEnvMap);
    value("cull", pass.cull)("trans", pass.trans)("unlit", pass.unlit);
    value("noZWrite", pass.noZWrite)("billboard", pass.billboard)("p", pass.p);
    value("texanim", pass.texanim)("color", pass.color)("opacity", pass.opacity);
    value("blendmode", pass.blendmode)("order", 0)("geoset", pass.geoset);
    value("swrap", pass.swrap)("twrap", pass.twrap)("ocol", ocol)("ecol", ecol);
}

void Dump::WriteEffects()
{
    const auto section = out.open(Two, "Effects");
    out.list({Tab, "TexAnims", header.nTexAnims, TabTwo, "TexAnim"}, model.texAnims,
             [this](const TextureAnim& anim) {
                 out.track(Four, "trans", anim.trans);
                 out.track(Four, "rot", anim.rot);
                 out.track(Four, "scale", anim.scale);
             });
    // Has no content whatever the number of emitters, which stands in the header element as
    // nRibbonEmitters.
    out.values(Tab)("RibbonEmitters", "");
    out.list({Tab, "Particles", header.nParticleEmitters, TabTwo, "Particle"},
             model.particleSystems,
             [this](const ParticleSystem& system) { WriteParticleInfo(system); });
}

void Dump::WriteParticleInfo(const ParticleSystem& system)
{
    const auto value = out.values(Eight);
    // A system with three colors gives three elements of this name in a row; the sizes follow in
    // the same way.
    for (const Vector4& color : system.colors)
        value("colors", color);
    for (const float size : system.sizes)
        value("sizes", size);
    value("mid", system.mid)("slowdown", system.slowdown)("rotation", system.rotation);
    // Writes the id of the texture that the index leads to, not the index.
    value("pos", system.pos)("texture", model.ownTextureAt(system.textureIndex).id());
    value("blend", system.blend);
    value("order", system.order)("ParticleType", system.ParticleType);
    value("manim", system.manim)("mtime", system.mtime)("rows", system.rows)("cols", system.cols);
    value("billboard", system.billboard)("rem", system.rem)("flags", system.flags);
    value("EmitterType", system.EmitterType)("tofs", system.tofs);
}

void Dump::WriteMiscellaneous()
{
    const auto section = out.open(Tab, "Miscellaneous");
    // Three elements without content; the header element still shows the counts, such as nLights
    // and nCameras.
    out.values(Tab)("BoundingVolumes", "")("Lights", "")("Cameras", "");
    out.list({Tab, "Attachments", header.nAttachments, TabTwo, "Attachment"}, model.atts,
             [this](const ModelAttachment& point) {
                 out.values(Six)("id", point.id)("bone", point.bone)("pos", point.pos);
             });
    // Read as signed numbers, so an entry of 0xFFFF prints as -1, while in TexLookup it prints as
    // 65535.
    out.lookup("AttachLookup", header.nAttachLookup,
               TableAt<std::int16_t>(file, header.ofsAttachLookup, header.nAttachLookup));
    out.list({Tab, "Events", header.nEvents, TabTwo, "Event"}, model.events,
             [this](const ModelEvent& event) { WriteEventInfo(event); });
}

void Dump::WriteEventInfo(const ModelEvent& event)
{
    const auto value = out.values(TwoTabs);
    // The length comes from the array, so the id needs no terminating null.
    value("id", std::string_view(event.id.data(), event.id.size()));
    value("dbid", event.dbid)("bone", event.bone)("pos", event.pos);
    // nTimes and ofsTimes are shown as stored; the times they refer to are not.
    value("type", event.type)("seq", event.seq)("nTimes", event.nTimes)("ofsTimes", event.ofsTimes);
}

} // namespace

void ExportModelInfo(const Model& model, const fs::path& path)
{
    // Must outlive the Dump below, which reads through views of these bytes. The Dump is a
    // temporary that lasts to the end of its statement, so out is still there while save runs.
    const SourceFiles files(model);
    Dump(model, files.model.bytes(), files.view.bytes()).out.save(path);
}

} // namespace lumbrix
