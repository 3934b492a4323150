// The one shared, seedable random generator of the engine. Every random draw of the game
// goes through it so that a headless run with a given seed repeats exactly.
#pragma once

#include <cstdint>

namespace talon {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform float in [0, 1].
    static float value();
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Raw 32-bit draw, for callers that build their own distributions.
    static uint32_t NextUInt();
};

}  // namespace talon
