/*
 * Builds one model of adjustable size from identical arms that stand in a ring. Each arm is a tube
 * skinned to its own chain of ten bones, and each bone gets rotation keys in each sequence. The
 * sizes asked for are turned into whole arms and whole rows of triangles, so the result can be
 * smaller than requested. The model's files and its painted texture are returned together.
 */
#include "sample/models/large_model.h"

#include "sample/blp_builder.h"
#include "sample/models/rig.h"
#include "sample/paint.h"

namespace lumbrix::sample {
namespace {

constexpr int BonesPerArm = 10, Columns = 15;
constexpr float Height = 2;
constexpr std::uint32_t Duration = 2000;

Mesh Arm(Vector3 foot, int firstBone, int rows)
{
    return Surface(Columns, rows, [&](Vector2 uv) {
        const float around = uv.x * 2 * Pi, radius = 0.07f * std::sqrt(uv.y);
        // The place along the bone chain, from 0 at the foot (uv.y = 1) to 9 at the tip (uv.y =
        // 0), where the radius shrinks to nothing.
        const float place = (1 - uv.y) * (BonesPerArm - 1);
        // Stopping at 8 keeps the upper bone of the pair inside this arm. At the tip, place 9
        // becomes bones 8 and 9 with weight 1.
        const int below = std::min(static_cast<int>(place), BonesPerArm - 2);
        const Vector3 out{radius * std::cos(around), radius * std::sin(around),
                          Height * (1 - uv.y)};
        return MeshVertex{.position = foot + out,
                          .skin = Between(firstBone + below, firstBone + below + 1, place - below)};
    });
}

void Sway(M2Bone& bone, int index, const ModelSize& size)
{
    for (int sequence = 0; sequence < size.animations; ++sequence) {
        // The integer division gives the ten bones of an arm the same axis, so the arm bends in
        // one plane.
        const Vector3 axis = Rotated(AxisX, Turn(AxisZ, 360 * Hash(index / BonesPerArm, sequence)));
        std::vector<Key<Quaternion>> keys;
        for (int key = 0; key < size.keys; ++key) {
            // Dividing by one less than the count puts the last key at the full duration, and is
            // why two keys are the least.
            const float t = static_cast<float>(key) / (size.keys - 1);
            // Each bone lags 0.08 behind the one before it, so the wave travels along the arm.
            keys.push_back(
                {Duration * key / (size.keys - 1), Turn(axis, 12 * Wave(t - 0.08f * index))});
        }
        bone.rotation.keys(sequence, std::move(keys));
    }
}

} // namespace

Files BuildLargeModel(const ModelSize& size)
{
    const std::string texture = "Creature\\Anemone\\Anemone.blp";
    M2 model{.textures = {{texture}}, .sequences = {}, .bones = {}};
    for (int id = 0; id < size.animations; ++id)
        model.sequences.push_back({id, Duration});

    const int arms = size.bones / BonesPerArm;
    for (int arm = 0; arm < arms; ++arm) {
        const Vector3 foot = Rotated(AxisX * 0.5f, Turn(AxisZ, 360.f * arm / arms));
        const int first = arm * BonesPerArm;
        // A row has 15 cells of two triangles. By default that is 21000 / (20 * 30) = 35 rows for
        // each arm.
        model.add(Arm(foot, first, std::max(1, size.triangles / (arms * Columns * 2))));
        for (int i = 0; i < BonesPerArm; ++i) {
            model.bones.push_back(
                {i == 0 ? -1 : first + i - 1, foot + AxisZ * (Height * i / BonesPerArm)});
            Sway(model.bones.back(), first + i, size);
        }
    }

    Files files = BuildM2(LargeModel, model);
    const Image skin =
        Paint(64, 64, [](Vector2 uv) { return Mix(Rgb(0xFFD0E0), Rgb(0x8A3FA0), uv.y); });
    files[texture] = BuildBlp(skin, BlpKind::Dxt1);
    return files;
}

} // namespace lumbrix::sample
