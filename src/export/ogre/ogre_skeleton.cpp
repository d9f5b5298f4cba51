/*
 * Turns a model's bones and keyed animations into an Ogre skeleton document. The text is built in
 * memory in the order bones, hierarchy, animations, and reaches the disk only when it is complete.
 * Elements are closed by guards at the end of their scope, so scopes and the order of declarations
 * shape the output. A bone is known by its index, written both as its id and as its name, and the
 * hierarchy and the tracks must refer to it by that same number.
 */
#include "export/ogre/ogre_skeleton.h"

#include "export/export_skeleton.h"
#include "export/ogre/ogre_xml.h"
#include "scene/model/model.h"

#include <set>

namespace lumbrix {
namespace {

struct AxisAngle {
    Vector3 axis{1, 0, 0};
    float radians = 0;
};

// The angle is twice the arc cosine of w: (0, 0, 0.7071, 0.7071) gives the z axis and 1.5708.
AxisAngle QuaternionToAxisAngle(Quaternion q)
{
    // Packed and blended rotations are a little off length 1, which near no turn at all would be
    // taken for a visible angle.
    q.normalize();
    const Vector3 axis{q.x, q.y, q.z};
    // Without a vector part there is no axis to normalize. The default, no turn about x, is right
    // for a w of 1 and of -1.
    if (axis.lengthSquared() == 0)
        return {};
    // Rounding can leave w just above 1, where acos would return NaN.
    return {Normalized(axis), 2 * std::acos(std::clamp(q.w, -1.0f, 1.0f))};
}

// The set sorts the times and drops duplicates: keys at 0 and 500 joined by keys at 0 and 250 give
// 0, 250, 500.
template <class Track>
void AddKeyTimes(std::set<std::uint32_t>& keyTimes, const Track& track, int anim)
{
    const auto keys = track.keys(anim);
    for (std::size_t key = 0; key < keys.size(); ++key)
        keyTimes.insert(keys.time(key));
}

/// Ogre takes what a key frame leaves out for no motion, so each holds both kinds.
void WriteKeyFrame(IndentedWriter& xml, const Bone& bone, int anim, std::uint32_t time)
{
    const auto clock = Override(globalTime, time);
    const auto keyFrame = xml.block("</keyframe>", R"(<keyframe time="{:f}">)", time / 1000.0);
    if (bone.trans.hasKeys(anim))
        WriteOgreVector(xml, "translate", bone.trans.valueAt(anim, time));
    if (bone.rot.hasKeys(anim)) {
        // Bones turn by the conjugate of their keys.
        const auto [axis, radians] = QuaternionToAxisAngle(bone.rot.valueAt(anim, time));
        // Negating the angle about an unchanged axis gives the conjugate: a key of 1.5708 about z
        // is written as -1.5708 about z.
        const auto rotate = xml.block("</rotate>", R"(<rotate angle="{:f}">)", -radians);
        WriteOgreVector(xml, "axis", axis);
    }
}

void WriteAnimation(IndentedWriter& xml, const Model& model, const NamedAnimation& animation)
{
    const int anim = animation.index;
    const auto element = xml.block("</animation>", R"(<animation name="{}" length="{:f}">)",
                                   EscapeXml(animation.name), model.anims[anim].length() / 1000.0);
    const auto tracks = xml.block("</tracks>", "<tracks>");
    for (std::size_t index = 0; index < model.bones.size(); ++index) {
        const Bone& bone = model.bones[index];
        if (!BoneHasKeys(bone, anim))
            continue;
        std::set<std::uint32_t> keyTimes;
        AddKeyTimes(keyTimes, bone.trans, anim);
        AddKeyTimes(keyTimes, bone.rot, anim);
        AddKeyTimes(keyTimes, bone.scale, anim);

        const auto track = xml.block("</track>", R"(<track bone="{}">)", index);
        const auto keyFrames = xml.block("</keyframes>", "<keyframes>");
        for (const std::uint32_t time : keyTimes)
            WriteKeyFrame(xml, bone, anim, time);
    }
}

void WriteBones(IndentedWriter& xml, const Model& model)
{
    const auto bones = xml.block("</bones>", "<bones>");
    for (int index = 0; index < std::ssize(model.bones); ++index) {
        const auto bone = xml.block("</bone>", R"(<bone id="{0}" name="{0}">)", index);
        WriteOgreVector(xml, "position", GetBonePosition(model, index));
        const auto rotation = xml.block("</rotation>", R"(<rotation angle="0">)");
        xml.line(R"(<axis x="1" y="0" z="0" />)");
    }
}

void WriteHierarchy(IndentedWriter& xml, const Model& model)
{
    const auto hierarchy = xml.block("</bonehierarchy>", "<bonehierarchy>");
    for (std::size_t index = 0; index < model.bones.size(); ++index) {
        // A root has a negative parent and gets no line.
        if (const int parent = model.bones[index].parent; parent >= 0)
            xml.line(R"(<boneparent bone="{}" parent="{}" />)", index, parent);
    }
}

} // namespace

void WriteOgreSkeleton(const Model& model, const fs::path& path)
{
    IndentedWriter xml;
    {
        // The inner scope ends before the save, so that the closing tags are in the text by then.
        const auto skeleton = xml.block("</skeleton>", "<skeleton>");
        WriteBones(xml, model);
        WriteHierarchy(xml, model);
        const auto animations = xml.block("</animations>", "<animations>");
        for (const NamedAnimation& animation : KeyedAnimations(model))
            WriteAnimation(xml, model, animation);
    }
    xml.out.save(path);
}

} // namespace lumbrix
