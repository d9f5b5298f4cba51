/*
 * Turns the chosen animations of a model into the sequence tables of an M3 file, and picks the
 * usual ones when the user has chosen none. WriteM3Sequences builds one M3SequenceData for each
 * chosen animation: its constructor gathers keys into lists by value type, and write then stores
 * them as a collection. Sequences, collections, groups and id sets all follow the order of
 * job.animations, so entries of the same number belong together. Animation ids tie a track to its
 * bone, layer or emitter, so they must equal the ids given out where those are written.
 */
#include "data/axes.h"
#include "data/tables.h"
#include "export/export_skeleton.h"
#include "export/m3/m3_export.h"

namespace lumbrix {
namespace {

/// Unless the user chooses, the animations whose names begin so go out, under these names.
constexpr std::pair<std::string_view, const char*> UsualAnimations[] = {
    {"Run", "Walk"}, {"Stand", "Stand"}, {"Attack", "Attack"}, {"Death", "Death"}};

// Tracks of one value type, written as one table. Locators hold a track's position in this list,
// so tracks may be appended but not reordered or removed.
template <class T>
struct TrackList {
    struct Track {
        // Parallel to values: time i belongs to value i.
        std::vector<std::int32_t> times;
        std::vector<T> values;
        std::uint32_t end;
    };

    M3TrackType type;
    M3Tag tag;
    std::vector<Track> tracks;
};

/// The tracks of one sequence.
class M3SequenceData {
public:
    M3SequenceData(const M3Export& job, int animIndex)
        : anim(animIndex), end(job.model.anims[anim].timeEnd)
    {
        addBones(job.model);
        addTextureOffsets(job);
        addOpacities(job);
        addEmitters(job);
    }

    M3Collection write(M3File& file, const std::string& name) const
    {
        M3Collection collection{.name = file.WriteM3String(name + "_full"),
                                .ids = file.write(ids),
                                .locators = file.write(locators)};
        // movesABone is set by addBones when a bone has translation keys; without them the end
        // event is put at time 0.
        const std::uint32_t eventTime = movesABone ? end : 0;
        collection.tracks[static_cast<int>(M3TrackType::Event)] = file.writeOne(
            M3TrackHeader{.times = file.writeOne(static_cast<std::int32_t>(eventTime)),
                          .end = eventTime,
                          .values = file.writeOne(M3Event{file.WriteM3String("Evt_SeqEnd")})},
            {"SDEV"});
        writeList(file, collection, offsets);
        writeList(file, collection, vectors);
        writeList(file, collection, rotations);
        writeList(file, collection, floats);
        return collection;
    }

    // Parallel to locators: the id at i is animated by the track that locator i points to.
    std::vector<std::uint32_t> ids;

private:
    template <class T, class Keys, class Convert>
    void add(TrackList<T>& list, std::uint32_t id, const Keys& keys, Convert convert)
    {
        ids.push_back(id);
        // The high half is the list's type, the low half the number that the new track will get,
        // so this must come before emplace_back. A type of 3 and two tracks already there give
        // 0x30002.
        locators.push_back(static_cast<std::uint32_t>(list.type) << 16 | list.tracks.size());
        auto& track = list.tracks.emplace_back();
        track.end = end;
        for (std::size_t key = 0; key < keys.size(); ++key) {
            track.times.push_back(static_cast<std::int32_t>(keys.time(key)));
            track.values.push_back(convert(keys.value(key)));
        }
    }

    void addBones(const Model& model)
    {
        for (int index = 0; const Bone& bone : model.bones) {
            // The increment comes before id captures index by value, so model bone 0 gets the ids
            // of file bone 1; number 0 is the added root.
            const Vector3 offset = GetBonePosition(model, index++);
            const auto id = [index](M3Bone::Field field) {
                return M3AnimId(M3IdKind::Bone, index, field);
            };
            if (const auto keys = bone.trans.keys(anim); !keys.empty()) {
                // Adds the same position that WriteM3Bones stores as the initial translation,
                // before the axes are changed.
                add(vectors, id(M3Bone::Translation), keys,
                    [&](Vector3 v) { return InFileAxes(v + offset); });
                movesABone = true;
            }
            if (const auto keys = bone.scale.keys(anim); !keys.empty())
                add(vectors, id(M3Bone::Scale), keys, ConvertScaleAxes);
            if (const auto keys = bone.rot.keys(anim); !keys.empty())
                add(rotations, id(M3Bone::Rotation), keys, [](Quaternion q) {
                    // The vector part changes places and signs while w is kept: (0, 0, 0.6, 0.8)
                    // becomes (0, 0.6, 0, 0.8).
                    return Quaternion{-q.x, q.z, -q.y, q.w};
                });
        }
    }

    void addTextureOffsets(const M3Export& job)
    {
        for (std::size_t index = 0; index < job.materials.size(); ++index) {
            const M3MaterialKey& key = job.materials[index];
            for (const auto slot :
                 {M3Material::Diffuse, M3Material::Emissive, M3Material::AlphaMask}) {
                // A layer gets a track only if the material has a texture animation and shows its
                // texture in that slot, so one material can add up to three.
                if (key.texAnim < 0 || !key.showsTextureIn(slot))
                    continue;
                // Key set 0 serves for every sequence, whatever anim is.
                const auto keys = job.model.texAnims[key.texAnim].trans.keys(0);
                add(offsets, M3AnimId(M3IdKind::Layer, index, M3Layer::Offset, slot), keys,
                    [](Vector3 v) {
                        return Vector2{-v.x, -v.y};
                    });
                // The second key's time becomes the length of the track in place of the
                // sequence's: keys at 0 and 500 give an end of 500 even in a sequence of 2000.
                if (keys.size() >= 2)
                    offsets.tracks.back().end = keys.time(1);
            }
        }
    }

    void addOpacities(const M3Export& job)
    {
        for (std::size_t index = 0; index < job.materials.size(); ++index) {
            const M3MaterialKey& key = job.materials[index];
            if (key.color < 0)
                continue;
            const auto keys = job.model.colors[key.color].opacity.playedKeys(anim);
            for (const auto slot : {M3Material::Emissive, M3Material::AlphaMask}) {
                if (!keys.empty() && key.showsTextureIn(slot))
                    add(floats, M3AnimId(M3IdKind::Layer, index, M3Layer::Transparency, slot), keys,
                        std::identity());
            }
        }
    }

    void addEmitters(const M3Export& job)
    {
        for (std::size_t index = 0; index < job.particleSystems.size(); ++index) {
            const ParticleSystem& system = job.particleSystems[index];
            // The first key of the rate holds for the whole sequence, and the enabled keys switch
            // between it and 0. With a rate of 10, the keys 1, 0, 1 go out as 10, 0, 10.
            const float rate = FirstKey(system.params[ParticleParam::Rate]);
            if (const auto keys = system.enabled.playedKeys(anim); !keys.empty())
                add(floats, M3AnimId(M3IdKind::Emitter, index, M3Emitter::Rate), keys,
                    [rate](std::uint16_t on) { return on != 0 ? rate : 0; });
        }
    }

    // Headers keep the order of the tracks, because the locators made by add count on it.
    template <class T>
    static void writeList(M3File& file, M3Collection& collection, const TrackList<T>& list)
    {
        std::vector<M3TrackHeader> headers;
        headers.reserve(list.tracks.size());
        for (const auto& track : list.tracks)
            headers.push_back({.times = file.write(track.times),
                               .end = track.end,
                               .values = file.write(track.values)});
        collection.tracks[static_cast<int>(list.type)] = file.write(headers, list.tag);
    }

    // Declared ahead of end, whose initializer reads this member.
    int anim;
    std::uint32_t end;
    bool movesABone = false;
    std::vector<std::uint32_t> locators;
    TrackList<Vector2> offsets{M3TrackType::Vector2, {"SD2V"}};
    TrackList<Vector3> vectors{M3TrackType::Vector3, {"SD3V"}};
    TrackList<Quaternion> rotations{M3TrackType::Quaternion, {"SD4Q"}};
    TrackList<float> floats{M3TrackType::Float, {"SDR3"}};
};

/// Those of the first sequence serve for all, and without one those of the model.
M3Sphere BoundsOf(const M3Export& job)
{
    BoundingSphere bounds = job.model.header.boundSphere;
    if (!job.animations.empty()) {
        const ModelAnimation& first = job.model.anims[job.animations.front().index];
        bounds = {first.boxA, first.boxB, first.rad};
    }
    const float scale = job.options.sphereScale;
    return {InM3Axes(bounds.min) * scale, InM3Axes(bounds.max) * scale, bounds.radius * scale};
}

} // namespace

std::vector<M3ChosenAnimation> ChooseM3Animations(const Model& model,
                                                  const ExportOptions::M3& options)
{
    M3Names names;
    std::vector<M3ChosenAnimation> chosen;
    // animNames must be at least as long as anims, since both are read at i. An index that the
    // model lacks is skipped along with its name.
    for (std::size_t i = 0; i < options.anims.size(); ++i) {
        if (IndexOrNone(options.anims[i], model.anims) >= 0)
            chosen.push_back({options.anims[i], names.unique(options.animNames[i])});
    }
    // A choice without a valid index gives an empty list, not the usual animations.
    if (!options.anims.empty())
        return chosen;

    for (int index = 0; index < std::ssize(model.anims); ++index) {
        const std::string name = animdb.nameOf(static_cast<int>(model.anims[index].animID));
        for (const auto& [prefix, exportName] : UsualAnimations) {
            // The prefixes start with different letters, so a name matches one row at most.
            // Several animations can match the same row, hence the unique names.
            if (name.starts_with(prefix) && !name.starts_with("StandWound"))
                chosen.push_back({index, names.unique(exportName)});
        }
    }
    return chosen;
}

void WriteM3Sequences(M3Export& job)
{
    M3File& file = job.file;
    // Set first, since every sequence below copies these bounds.
    file.model.bounds = BoundsOf(job);

    std::vector<M3Sequence> sequences;
    for (const auto& [index, name] : job.animations) {
        const ModelAnimation& anim = job.model.anims[index];
        sequences.push_back({.name = file.WriteM3String(name),
                             .end = anim.timeEnd,
                             .moveSpeed = anim.moveSpeed,
                             .frequency = anim.playSpeed,
                             .bounds = file.model.bounds});
    }
    file.model.sequences = file.write(sequences);

    std::vector<M3Collection> collections;
    std::vector<std::vector<std::uint32_t>> animatedIds;
    for (const auto& [index, name] : job.animations) {
        M3SequenceData data(job, index);
        collections.push_back(data.write(file, name));
        // Moved only after write, which still needs the ids.
        animatedIds.push_back(std::move(data.ids));
    }
    file.model.collections = file.write(collections);

    std::vector<M3Group> groups;
    // Each group holds a single collection, the one with its own number.
    for (std::uint32_t collection = 0; const M3ChosenAnimation& animation : job.animations)
        groups.push_back({file.WriteM3String(animation.name), file.writeOne(collection++)});
    file.model.groups = file.write(groups);

    std::vector<M3IdSet> idSets;
    idSets.reserve(animatedIds.size());
    for (const std::vector<std::uint32_t>& ids : animatedIds)
        idSets.push_back({file.write(ids)});
    file.model.idSets = file.write(idSets);
}

} // namespace lumbrix
