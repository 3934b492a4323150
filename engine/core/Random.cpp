#include "engine/core/Random.h"

#include <random>

namespace talon {
namespace {
// mt19937's raw output is fixed by the standard; the conversions below are our own so that
// the same seed gives the same numbers with any standard library.
std::mt19937& generator() {
    static std::mt19937 engine(12345u);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { generator().seed(seed); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(generator()()); }

float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

}  // namespace talon
