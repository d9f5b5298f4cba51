/*
 * Draws integers and floats from one shared generator, so each call advances the sequence for all
 * callers.
 */
#include "data/random.h"

#include <random>

namespace lumbrix {
namespace {

std::mt19937 generator;

} // namespace

void SeedRandom(std::uint32_t seed)
{
    generator.seed(seed);
}

int Random()
{
    // 32768 divides the generator's range evenly, so no value is favoured.
    return static_cast<int>(generator() % (RandomMax + 1));
}

float RandomFloat(float a, float b)
{
    return a + static_cast<float>(Random()) / RandomMax * (b - a);
}

} // namespace lumbrix
