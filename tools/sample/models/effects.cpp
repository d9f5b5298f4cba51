/*
 * Paints four white textures whose shapes lie in their alpha alone, and describes the emitters for
 * fire and sparks, which bring the colours. `AddEffects` puts the textures into the game under the
 * names in the header, then two models that consist of one emitter each. An emitter holds a
 * texture index and not a name, so the model that takes it must list the right texture at that
 * index.
 */
#include "sample/models/effects.h"

#include "sample/models/models.h"
#include "sample/paint.h"

namespace lumbrix::sample {
namespace {

constexpr Colour White = Rgb(0xFFFFFF);
constexpr int FlameTiles = 2;

/// From -1 to 1 across the texture.
Vector3 Centred(Vector2 uv)
{
    return {uv.x * 2 - 1, uv.y * 2 - 1, 0};
}

Colour Puff(Vector2 uv)
{
    // Each of the four cells gets its own centre: a uv.x of 0.75 becomes 1.5, then 0.5, the middle
    // of the right column. The noise takes the whole texture's uv instead, so that the four puffs
    // differ.
    const Vector3 at =
        Centred({std::fmod(uv.x * FlameTiles, 1.f), std::fmod(uv.y * FlameTiles, 1.f)});
    return WithAlpha(White, Step(0.95f, 0.1f, at.length() * (0.95f + TileNoise(uv, 10, 2) * 0.6f)));
}

Colour Glow(Vector2 uv)
{
    const float strength = Step(1, 0, Centred(uv).length());
    return WithAlpha(White, strength * strength);
}

Colour Star(Vector2 uv)
{
    const Vector3 at = Centred(uv);
    // The sum of roots draws a star with four points along the axes: it is 1 at (1, 0), but
    // already 1 at (0.25, 0.25) on the diagonal.
    return WithAlpha(White,
                     Step(1.05f, 0.5f, std::sqrt(std::abs(at.x)) + std::sqrt(std::abs(at.y))));
}

Colour Trail(Vector2 uv)
{
    // Clear at both ends: a ribbon's last piece juts out, and its end wraps round to the start.
    const float along = Step(0.01f, 0.03f, uv.x) * Step(0.8f, 0, uv.x);
    // The noise is read at a fixed x, so the streaks run along the ribbon unbroken.
    const float streaks = 0.6f + 0.4f * TileNoise({0, uv.y}, 10);
    return WithAlpha(White, along * Step(1, 0.4f, std::abs(Centred(uv).y)) * streaks);
}

} // namespace

M2Particles Flame(int texture, int bone, Vector3 position, float height)
{
    constexpr float Lifespan = 0.6f;
    // Columns and rows must match the cells that `Puff` paints. Speed times lifespan gives the
    // height: 0.26 / 0.6 is about 0.43 a second. The last colour's alpha is 0, so a particle fades
    // out before it is removed.
    return {.bone = bone,
            .position = position,
            .texture = texture,
            .columns = FlameTiles,
            .rows = FlameTiles,
            .speed = height / Lifespan,
            .speedVariation = 0.3f,
            .lifespan = Lifespan,
            .rate = 44,
            .areaWidth = height * 0.26f,
            .areaLength = height * 0.26f,
            .colors = {Rgb(0xFFC552, 0.75f), Rgb(0xFF5E14, 0.65f), Rgb(0xB01C0A, 0)},
            .sizes = {height * 0.25f, height * 0.22f, height * 0.05f}};
}

M2Particles Sparks(int texture, int bone, Vector3 position, float reach, Vector3 colour)
{
    constexpr float Lifespan = 1.4f;
    return {.bone = bone,
            .position = position,
            .texture = texture,
            .shape = EmitterShape::Sphere,
            .speed = reach / Lifespan * 0.6f,
            .speedVariation = 0.5f,
            .verticalSpread = Pi,
            .horizontalSpread = Pi,
            .gravity = -reach * 0.8f,
            .lifespan = Lifespan,
            .rate = 14,
            .areaWidth = reach * 0.3f,
            .areaLength = reach * 0.3f,
            .colors = {White, WithW(colour, 1), WithW(colour, 0)},
            .sizes = {0.02f, 0.05f, 0.015f}};
}

void AddEffects(Game& game)
{
    AddTexture(game, FlameTexture, Paint(64, 64, Puff));
    AddTexture(game, GlowTexture, Paint(64, 64, Glow));
    AddTexture(game, SparkTexture, Paint(32, 32, Star));
    AddTexture(game, TrailTexture, Paint(64, 32, Trail));

    // What enchantments hang on a weapon.
    const M2 flame{.textures = {{FlameTexture}}, .particles = {Flame(0, 0, {}, 0.26f)}};
    game.addFiles(BuildM2(FlameEffect, flame));
    const M2 sparkle{.textures = {{SparkTexture}},
                     .particles = {Sparks(0, 0, {}, 0.3f, {0.5f, 0.8f, 1})}};
    game.addFiles(BuildM2(SparkleEffect, sparkle));
}

} // namespace lumbrix::sample
