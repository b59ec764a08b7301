/*
 * Draws from one shared generator that starts from a constant seed, so the same calls in the same
 * order repeat their numbers.
 */
#include "engine/time/Random.h"

namespace eng {
namespace {
std::mt19937_64 g_rng{20261227};
}

void Random::Seed(std::uint64_t seed) { g_rng.seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Both bounds are inclusive here: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(g_rng);
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(g_rng);
}

float Random::value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return g_rng; }

} // namespace eng
