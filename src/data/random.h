#pragma once

// The one source of random numbers. Until it is seeded it gives the same sequence in every run.

#include <cstdint>

namespace lumbrix {

inline constexpr int RandomMax = 32767;

void SeedRandom(std::uint32_t seed);

/// From 0 to `RandomMax`, both included.
int Random();

/// From `a` to `b`, both included.
float RandomFloat(float a, float b);

} // namespace lumbrix
