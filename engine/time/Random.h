#pragma once
// The game's one random source; seeded so tests and scripted runs repeat exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // [min, max) for integers, as engines' Range does; max <= min returns min.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::mt19937_64& Engine();
};

} // namespace eng
