/*
 * Turns a model description into the bytes of a model file, a .skin file for each view, and .anim
 * files for sequences that keep their bone keys outside. M2Writer leaves room for the header at
 * the front, appends blocks of data while noting counts and offsets in a header held in memory,
 * and patches that in at the end. The record overloads append the keys they refer to and return a
 * finished record; putAll then appends the records as one array. Views come first, as later steps
 * read header fields settled right after them.
 */
#include "sample/m2_builder.h"

#include "platform/archive_name.h"
#include "sample/m2_views.h"

#include <fmt/format.h>

namespace lumbrix::sample {
namespace {

std::int16_t ToFixed(float value)
{
    // Expects -1 to 1, as more would not fit 16 bits: 1 gives 32767 and 0.5 gives 16384.
    return static_cast<std::int16_t>(std::lround(value * 32767));
}

PackedQuaternion Pack(Quaternion q)
{
    const auto pack = [](float value) {
        const int fixed = ToFixed(value);
        // Shifts the range by half and lets it wrap past the sign: -1 is stored as 0, 0 as 32767,
        // 0.5 as 16384 - 32768 = -16384, and 1 as -1.
        return static_cast<std::int16_t>(fixed > 0 ? fixed - 32768 : fixed + 32767);
    };
    return {pack(q.x), pack(q.y), pack(q.z), pack(q.w)};
}

/// Maps each id to the first entry that has it.
template <class Entry, class Id>
std::vector<std::int16_t> LookupOf(const std::vector<Entry>& entries, Id Entry::*member)
{
    std::vector<std::int16_t> lookup;
    // Runs backwards so that the first entry with an id is written last and wins. Ids 0, 4, 0 give
    // the lookup 0, -1, -1, -1, 1: gaps hold -1, and negative ids get no place.
    for (int index = static_cast<int>(entries.size()) - 1; index >= 0; --index) {
        if (const int id = static_cast<int>(entries[index].*member); id >= 0) {
            lookup.resize(std::max<std::size_t>(lookup.size(), id + 1), -1);
            lookup[id] = index;
        }
    }
    return lookup;
}

// Serves a single build, which empties the writers but leaves the header filled. It keeps a
// reference to the model, which has to outlive it.
class M2Writer {
public:
    explicit M2Writer(const M2& model) : model(model), animFiles(model.sequences.size()) {}

    std::map<std::string, Bytes> build(const std::string& name)
    {
        std::map<std::string, Bytes> files;
        const std::string base = WithoutExtension(name);
        // Offsets count from the start of the file, so the header's room has to be there before
        // any data.
        file.fill(sizeof header);
        Put(file, StemOf(name) + '\0', header.nameLength, header.nameOfs);
        // nViews numbers the files and ends as their count: two views give 00.skin and 01.skin.
        for (const M2View& view : model.views)
            files[fmt::format("{}{:02}.skin", base, header.nViews++)] = views.viewFile(view);
        views.putShared(file, header);
        // Comes after putShared, because the fallback is what the header holds by then, and before
        // putRecords, where sequences without bounds take the model's sphere.
        header.collisionSphere = model.collisionSphere.value_or(header.collisionSphere);
        header.boundSphere = model.boundSphere.value_or(header.boundSphere);
        putBounds();
        putRecords();
        putLookups();
        file.patch(0, header);
        files[name] = file.take();

        for (std::size_t i = 0; i < animFiles.size(); ++i) {
            // A sequence for which nothing was put outside gets no file. Id 4 with variation 1
            // gives a name ending in 0004-01.anim, so the pair has to be unique among external
            // sequences.
            const M2Sequence& sequence = model.sequences[i];
            if (animFiles[i].size() > 0)
                files[fmt::format("{}{:04}-{:02}.anim", base, sequence.id, sequence.variation)] =
                    animFiles[i].take();
        }
        return files;
    }

private:
    enum class Keys { InModel, MayBeExternal };

    // Writes an array of times and an array of values for each sequence, then the two tables that
    // point to them. The tables go into the model file even when the arrays lie in an .anim file,
    // in which case the offsets count from the start of that file. The store function turns a
    // value into the form it has in the file.
    template <class T, class Store = std::identity>
    AnimationBlock put(const Track<T>& track, Store store = {}, Keys place = Keys::InModel)
    {
        // A track that follows the model's sequences gets an entry for each of them, even if it
        // has keys for fewer: one list in a model of three sequences makes three entries. With
        // neither lists nor a constant it stays empty. A track on a global sequence keeps the
        // number of lists it came with.
        std::size_t count = track.sequences.size();
        if (track.globalSequence < 0 && (count > 0 || track.constant))
            count = std::max({count, model.sequences.size(), std::size_t{1}});

        std::vector<SubArray> timeArrays(count), keyArrays(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<std::uint32_t> times;
            std::vector<std::decay_t<decltype(store(T{}))>> values;
            const auto append = [&](const Key<T>& key) {
                times.push_back(key.time);
                values.push_back(store(key.value));
                // These two kinds store three values for a key, in the order value, in, out.
                if (track.type == Interpolation::Hermite || track.type == Interpolation::Bezier)
                    values.insert(values.end(), {store(key.in), store(key.out)});
            };
            if (i < track.sequences.size())
                std::ranges::for_each(track.sequences[i], append);
            // The constant stands in, as a single key, for a sequence without keys of its own.
            if (times.empty() && track.constant)
                append({.value = *track.constant});

            // The index is checked first, because a track can have more entries than the model has
            // sequences.
            const bool external =
                place == Keys::MayBeExternal && i < animFiles.size() && model.sequences[i].external;
            ByteWriter& target = external ? animFiles[i] : file;
            Put(target, times, timeArrays[i].nEntrys, timeArrays[i].ofsEntrys);
            Put(target, values, keyArrays[i].nEntrys, keyArrays[i].ofsEntrys);
            // Put counted values, but the count here is of keys: two Hermite keys are six values
            // and count as 2.
            keyArrays[i].nEntrys = times.size();
        }
        AnimationBlock block{track.type, static_cast<std::int16_t>(track.globalSequence)};
        Put(file, timeArrays, block.nTimes, block.ofsTimes);
        Put(file, keyArrays, block.nKeys, block.ofsKeys);
        return block;
    }

    // The times are fixed at 0, a half and 1, so a ramp needs three values to match them.
    template <class T>
    ParticleRampDef putRamp(const std::vector<T>& values)
    {
        ParticleRampDef ramp;
        Put(file, std::array{ToFixed(0), ToFixed(0.5f), ToFixed(1)}, ramp.nTimes, ramp.ofsTimes);
        Put(file, values, ramp.nKeys, ramp.ofsKeys);
        return ramp;
    }

    // The argument has to be the element inside model.sequences and not a copy, since Index is
    // worked out from its address.
    ModelSequenceDef record(const M2Sequence& sequence) const
    {
        // Has to agree with where put sends the bone keys: set while they lie in the model file,
        // clear when they go to an .anim file.
        constexpr std::uint32_t KeysInModel = 0x20;
        const BoundingSphere bounds = sequence.bounds.value_or(header.boundSphere);
        return {.animID = static_cast<std::uint16_t>(sequence.id),
                .variation = static_cast<std::uint16_t>(sequence.variation),
                .length = sequence.length,
                .moveSpeed = sequence.moveSpeed,
                .flags = sequence.external ? 0 : KeysInModel,
                .probability = ToFixed(1),
                .playSpeed = sequence.blendTime,
                .boxA = bounds.min,
                .boxB = bounds.max,
                .rad = bounds.radius,
                .Index = static_cast<std::int16_t>(&sequence - model.sequences.data())};
    }

    // Bones alone let their keys go to .anim files; the other records leave put at its default,
    // the model file.
    ModelBoneDef record(const M2Bone& bone)
    {
        return {.keyboneid = bone.role,
                .flags = bone.billboard ? ModelBoneDef::Billboard : 0,
                .parent = static_cast<std::int16_t>(bone.parent),
                .trans = put(bone.translation, std::identity(), Keys::MayBeExternal),
                .rot = put(bone.rotation, Pack, Keys::MayBeExternal),
                .scale = put(bone.scale, std::identity(), Keys::MayBeExternal),
                .pivot = bone.pivot};
    }

    ModelTextureDef record(const M2Texture& texture)
    {
        ModelTextureDef def{texture.type, texture.flags};
        // The closing zero is counted, so a texture without a name has a length of 1.
        Put(file, texture.name + '\0', def.nameLength, def.nameOfs);
        return def;
    }

    ModelColorDef record(const M2Color& color)
    {
        return {put(color.color), put(color.opacity, ToFixed)};
    }

    ModelTransDef record(const Track<float>& transparency) { return {put(transparency, ToFixed)}; }

    ModelTexAnimDef record(const M2TextureAnimation& animation)
    {
        return {put(animation.translation), put(animation.rotation), put(animation.scale)};
    }

    static ModelAttachmentDef record(const M2Attachment& point)
    {
        return {
            .id = point.id, .bone = static_cast<std::uint16_t>(point.bone), .pos = point.position};
    }

    ModelLightDef record(const M2Light& light)
    {
        // Filled by position, so the values have to follow the order of the fields in
        // ModelLightDef.
        return {static_cast<std::int16_t>(light.type),
                static_cast<std::int16_t>(light.bone),
                light.position,
                put(light.ambientColor),
                put(light.ambientIntensity),
                put(light.diffuseColor),
                put(light.diffuseIntensity),
                put(light.attenuationStart),
                put(light.attenuationEnd),
                put(light.visibility)};
    }

    ModelCameraDef record(const M2Camera& camera)
    {
        return {.fov = camera.fov,
                .farclip = camera.farClip,
                .nearclip = camera.nearClip,
                .transPos = put(camera.positionOffset),
                .pos = camera.position,
                .transTarget = put(camera.targetOffset),
                .target = camera.target,
                .rot = put(camera.roll)};
    }

    ModelRibbonEmitterDef record(const M2Ribbon& ribbon)
    {
        ModelRibbonEmitterDef def{.bone = ribbon.bone,
                                  .pos = ribbon.position,
                                  .color = put(ribbon.color),
                                  .opacity = put(ribbon.opacity, ToFixed),
                                  .above = put(ribbon.above),
                                  .below = put(ribbon.below),
                                  .edgesPerSecond = ribbon.edgesPerSecond,
                                  .segmentLength = ribbon.segmentLength};
        Put(file, std::vector<std::int32_t>{ribbon.texture}, def.nTextures, def.ofsTextures);
        return def;
    }

    ModelParticleEmitterDef record(const M2Particles& emitter)
    {
        std::vector<Vector3> colors;
        std::vector<std::int16_t> opacities;
        std::vector<Vector2> sizes;
        // Splits each colour into a colour ramp, where 1 becomes 255, and an opacity ramp, where
        // 0.5 becomes 16384. Sizes are read with the same index, so there must be at least as many
        // of them as colours.
        for (std::size_t i = 0; i < emitter.colors.size(); ++i) {
            colors.push_back(emitter.colors[i].xyz() * 255);
            opacities.push_back(ToFixed(emitter.colors[i].w));
            sizes.push_back({emitter.sizes[i], emitter.sizes[i]});
        }
        return {.flags = emitter.flags,
                .pos = emitter.position,
                .bone = static_cast<std::int16_t>(emitter.bone),
                .texture = static_cast<std::int16_t>(emitter.texture),
                .blend = emitter.blend,
                .EmitterType = emitter.shape,
                .ParticleType = emitter.kind,
                .cols = static_cast<std::int16_t>(emitter.columns),
                .rows = static_cast<std::int16_t>(emitter.rows),
                .speed = put(emitter.speed),
                .speedVariation = put(emitter.speedVariation),
                .verticalSpread = put(emitter.verticalSpread),
                .horizontalSpread = put(emitter.horizontalSpread),
                .gravity = put(emitter.gravity),
                .lifespan = put(emitter.lifespan),
                .rate = put(emitter.rate),
                .areaWidth = put(emitter.areaWidth),
                .areaLength = put(emitter.areaLength),
                .deceleration = put(emitter.deceleration),
                .colors = putRamp(colors),
                .opacity = putRamp(opacities),
                .sizes = putRamp(sizes),
                .scales = emitter.sizeScales,
                .slowdown = emitter.slowdown,
                .rotation = emitter.rotation,
                .enabled = put(emitter.enabled)};
    }

    template <class Entry>
    void putAll(const std::vector<Entry>& entries, std::uint32_t& count, std::uint32_t& offset,
                std::size_t padding = 0)
    {
        // Records gather apart from the file because record appends keys to the file as it goes.
        // Written straight there, they would have keys between them and no longer form one array.
        ByteWriter records;
        for (const Entry& entry : entries) {
            records.write(record(entry));
            records.fill(padding);
        }
        Put(file, records.bytes(), count, offset);
        // Put counted bytes: three records of 40 bytes would otherwise be given as 120.
        count = entries.size();
    }

    void putRecords()
    {
        ModelHeader& h = header;
        Put(file, model.globalSequences, h.nGlobalSequences, h.ofsGlobalSequences);
        putEvents();
        putAll(model.sequences, h.nAnimations, h.ofsAnimations);
        putAll(model.bones, h.nBones, h.ofsBones);
        putAll(model.textures, h.nTextures, h.ofsTextures);
        putAll(model.colors, h.nColors, h.ofsColors);
        putAll(model.transparency, h.nTransparency, h.ofsTransparency);
        putAll(model.textureAnimations, h.nTexAnims, h.ofsTexAnims);
        putAll(model.attachments, h.nAttachments, h.ofsAttachments);
        putAll(model.lights, h.nLights, h.ofsLights);
        putAll(model.cameras, h.nCameras, h.ofsCameras);
        putAll(model.ribbons, h.nRibbonEmitters, h.ofsRibbonEmitters);
        // The header decides how far apart particle records lie, and padding makes up the
        // difference. The stride must not be smaller than the struct, or the unsigned subtraction
        // would wrap.
        putAll(model.particles, h.nParticleEmitters, h.ofsParticleEmitters,
               h.particleStride() - sizeof(ModelParticleEmitterDef));
    }

    void putEvents()
    {
        std::vector<ModelEvent> events = model.events;
        // Events beyond the end of eventTimes keep the fields they came with. An event has times
        // but no values, hence one table instead of the two that put writes.
        for (std::size_t i = 0; i < std::min(events.size(), model.eventTimes.size()); ++i) {
            std::vector<SubArray> times(model.eventTimes[i].size());
            for (std::size_t sequence = 0; sequence < times.size(); ++sequence)
                Put(file, model.eventTimes[i][sequence], times[sequence].nEntrys,
                    times[sequence].ofsEntrys);
            Put(file, times, events[i].nTimes, events[i].ofsTimes);
        }
        Put(file, events, header.nEvents, header.ofsEvents);
    }

    void putBounds()
    {
        std::vector<Vector3> corners;
        // Keeps the order of the vertices, as the triangles refer to them by number.
        for (const MeshVertex& vertex : model.bounds.vertices)
            corners.push_back(vertex.position);
        Put(file, corners, header.nBoundingVertices, header.ofsBoundingVertices);
        Put(file, model.bounds.triangles, header.nBoundingTriangles, header.ofsBoundingTriangles);
    }

    void putLookups()
    {
        ModelHeader& h = header;
        Put(file, LookupOf(model.sequences, &M2Sequence::id), h.nAnimationLookup,
            h.ofsAnimationLookup);
        Put(file, LookupOf(model.bones, &M2Bone::role), h.nKeyBoneLookup, h.ofsKeyBoneLookup);
        Put(file, LookupOf(model.attachments, &M2Attachment::id), h.nAttachLookup,
            h.ofsAttachLookup);
        if (!model.boneLookup.empty()) // an empty one would still pad the file
            Put(file, model.boneLookup, h.nBoneLookup, h.ofsBoneLookup);
    }

    // Has to stay the first member: members are set up in the order they are declared, and the
    // header and views below read the model.
    const M2& model;
    ModelHeader header{ModelMagic, model.version};
    ByteWriter file;
    std::vector<ByteWriter> animFiles;
    ViewWriter views{model.unitTableLead};
};

} // namespace

int M2View::add(Mesh mesh, M2Pass pass, std::uint32_t id)
{
    // Taken before the geoset is added, so it is the index of the new one, 0 for the first. It
    // replaces whatever the caller's pass held, and is returned so that further passes can name
    // the same geoset.
    pass.geoset = static_cast<int>(geosets.size());
    geosets.push_back({std::move(mesh), id});
    passes.push_back(pass);
    return pass.geoset;
}

std::map<std::string, Bytes> BuildM2(const std::string& name, const M2& model)
{
    // The writer lasts for this one statement, so the model need not outlive the call.
    return M2Writer(model).build(name);
}

} // namespace lumbrix::sample
