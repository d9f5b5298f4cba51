/*
 * Turns each particle system of the job into one emitter record by copying values to byte offsets
 * in a zeroed block. An emitter gets the ids of its animated fields first, then the fixed values,
 * then its bone, material, motion and looks. Of the tracks in `params`, only the first key is
 * used. Materials are looked up in the job's list and added there if missing, so this must run
 * before `WriteM3Materials`.
 */
#include "export/m3/m3_export.h"

namespace lumbrix {
namespace {

/// Where the animation references of the fields 1 to 46 begin.
constexpr std::size_t FieldOffsets[] = {
    8,   28,  52,  72,   92,   112,  132,  152,  208,  244,  280,  300,  320,  396, 420, 456,
    492, 512, 540, 580,  620,  640,  660,  684,  776,  796,  820,  840,  864,  884, 908, 928,
    952, 972, 996, 1016, 1040, 1060, 1084, 1104, 1128, 1148, 1168, 1216, 1236, 1264};

/// Offsets in the record.
enum Place : std::size_t {
    BoneIndex = 0,
    MaterialIndex = 4,
    // An animated field's value follows its 8-byte `M3AnimHead`: the field at 8 has its speed at
    // 16, the one at 28 its variation at 36.
    Speed = 16,
    SpeedVariation = 36,
    SpreadX = 100,
    SpreadY = 120,
    Lifespan = 140,
    SecondSpeed = 188,
    Sizes = 216,
    StartColour = 288,
    MiddleColour = 308,
    EndColour = 328,
    ThirdSpeed = 340,
    Rate = 404,
    Shape = 416,
    Area = 428,
    Spins = 576,
    Spin = 588,
    TileCounts = 708,
    TileSizes = 712,
    Flags = 1188,
};

// What every emitter has, of unknown meaning.
constexpr std::pair<std::size_t, std::uint32_t> FixedIntegers[] = {{48, 1}, {360, 1}, {392, 1000}};
constexpr std::pair<std::size_t, float> FixedFloats[] = {{192, 0.5f}, {196, 1}, {200, 0.5f},
                                                         {204, 0.5f}, {348, 1}, {352, 1}};

constexpr std::uint32_t UsualFlags = 0x200000, TiledFlag = 0x10000;

template <FileRecord T>
void Put(M3Emitter& emitter, std::size_t offset, const T& value)
{
    // `T` alone decides how many bytes are written, so a value must have the exact width of its
    // place. `memcpy` also works at offsets that are not aligned for `T`.
    std::memcpy(&emitter.bytes[offset], &value, sizeof(T));
}

std::array<std::uint8_t, 4> BlueGreenRedAlpha(Vector4 colour)
{
    // The margin keeps a whole number of the model's file from falling just short of itself.
    const auto byte = [](float fraction, float scale) {
        return Truncated<std::uint8_t>(fraction * scale + 1e-3f);
    };
    // The colour (1, 0.5, 0, 1) becomes 0, 127, 255, 255. An alpha of 1 gives 255.99, which is cut
    // to 255.
    return {byte(colour.z, 255), byte(colour.y, 255), byte(colour.x, 255),
            byte(colour.w, 32767 / 128.0f)};
}

std::int32_t MaterialOf(M3Export& job, int texture)
{
    if (texture < 0)
        return -1;
    const auto isSame = [texture](const M3MaterialKey& key) {
        // Without `isParticle`, an emitter could take over a mesh material that has the same
        // texture but another blend mode.
        return key.isParticle && key.texture == texture;
    };
    // When nothing matches, this is the list's size, which is the index of the material added
    // next.
    const auto place = std::ranges::find_if(job.materials, isSame) - job.materials.begin();
    if (place == std::ssize(job.materials))
        job.materials.push_back(
            {.texture = texture, .blend = BlendMode::AdditiveAlpha, .isParticle = true});
    return static_cast<std::int32_t>(place);
}

void PutMotion(M3Emitter& emitter, const ParticleSystem& system)
{
    const auto first = [&](ParticleParam which) { return FirstKey(system.params[which]); };
    for (const Place place : {Speed, SecondSpeed, ThirdSpeed})
        Put(emitter, place, first(ParticleParam::Speed));
    // The model gives the variation as a share of the speed, the record as an amount: speed 4 with
    // 0.25 is stored as 1.
    Put(emitter, SpeedVariation,
        first(ParticleParam::Speed) * first(ParticleParam::SpeedVariation));
    for (const Place place : {SpreadX, SpreadY})
        Put(emitter, place, first(ParticleParam::VerticalSpread));
    Put(emitter, Lifespan, first(ParticleParam::Lifespan));
    Put(emitter, Rate, first(ParticleParam::Rate));
    Put(emitter, Area, Vector2{first(ParticleParam::AreaWidth), first(ParticleParam::AreaLength)});
    // Other shapes keep the 0 of the empty record.
    if (system.EmitterType == EmitterShape::Plane || system.EmitterType == EmitterShape::Sphere)
        Put(emitter, Shape, static_cast<std::uint32_t>(system.EmitterType));
    if (system.rotation > 0) {
        Put(emitter, Spins, std::uint32_t{1});
        Put(emitter, Spin, Vector3{0, system.rotation, system.rotation});
    }
}

void PutLooks(M3Emitter& emitter, const ParticleSystem& system)
{
    Put(emitter, Sizes, Vector3{system.sizes[0], system.sizes[1], system.sizes[2]} * 2);
    for (std::size_t key = 0; const Place place : {StartColour, MiddleColour, EndColour})
        Put(emitter, place, BlueGreenRedAlpha(system.colors[key++]));

    // In the order of the model's file.
    const auto sizeOfTile = [](int count) { return count >= 2 ? 1.0f / count : 0; };
    Put(emitter, TileCounts,
        std::array{static_cast<std::uint16_t>(system.cols),
                   static_cast<std::uint16_t>(system.rows)});
    // Four columns and one row give 0.25 and 0: an undivided side has 0, not 1.
    Put(emitter, TileSizes, Vector2{sizeOfTile(system.cols), sizeOfTile(system.rows)});
    Put(emitter, Flags, UsualFlags | (system.cols >= 2 || system.rows >= 2 ? TiledFlag : 0));
}

} // namespace

std::vector<M3Emitter> BuildM3Emitters(M3Export& job)
{
    std::vector<M3Emitter> emitters;
    for (const ParticleSystem& system : job.particleSystems) {
        M3Emitter emitter;
        for (std::uint32_t field = 1; const std::size_t offset : FieldOffsets) {
            M3AnimHead head{.id = M3AnimId(M3IdKind::Emitter, emitters.size(), field)};
            // Only the rate can be animated here. The increment waits until the id above has used
            // the number.
            head.setAnimated(field++ == M3Emitter::Rate && system.enabled.sizes > 0);
            Put(emitter, offset, head);
        }
        for (const auto& [offset, value] : FixedIntegers)
            Put(emitter, offset, value);
        for (const auto& [offset, value] : FixedFloats)
            Put(emitter, offset, value);

        // Bones are shifted by one, as in `BuildVertex`: parent 0 becomes 1, and -1 becomes 0.
        Put(emitter, BoneIndex, system.parent + 1);
        Put(emitter, MaterialIndex, MaterialOf(job, system.textureIndex));
        PutMotion(emitter, system);
        PutLooks(emitter, system);
        emitters.push_back(emitter);
    }
    return emitters;
}

} // namespace lumbrix
