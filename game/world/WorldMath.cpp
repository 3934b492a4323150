/*
 * Turns integer coordinates and seeds into repeatable pseudo-random values, and computes noise,
 * blends and angles in plain float arithmetic. Hash feeds HashUnit, whose values at lattice nodes
 * are blended by ValueNoise; Fbm and Ridged add up ValueNoise layers of rising frequency. The
 * angle functions fold their input into a small range, evaluate a polynomial there and unfold the
 * result. No state is kept between calls, so changing a constant or the order of float operations
 * changes what callers get for the same seed.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/WorldMath.h"

#include <cmath>

namespace worldmath {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Unsigned products wrap modulo 2^32, so overflow is well defined. Three zero words hash to 0.
    uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(uint32_t a, uint32_t b, uint32_t c) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216. Converting all 32 bits could round up to 1.
    return static_cast<float>(Hash(a, b, c) >> 8) * (1.0f / 16777216.0f);
}

namespace {

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Node(int ix, int iz, uint32_t seed) { return HashUnit(AsWord(ix), AsWord(iz), seed) * 2.0f - 1.0f; }

// Each layer gets its own seed, so layers do not line up on the shared lattice nodes.
uint32_t LayerSeed(uint32_t seed, int layer) { return Hash(seed, AsWord(layer), 0x51ed270bu); }

}  // namespace

float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, not a plain cast, keeps the fraction in range below zero: -0.25 gives node -1 and
    // fraction 0.75.
    const float fx = std::floor(x);
    const float fz = std::floor(z);
    const int ix = static_cast<int>(fx);
    const int iz = static_cast<int>(fz);
    const float u = Fade(x - fx);
    const float v = Fade(z - fz);
    const float a = Node(ix, iz, seed);
    const float b = Node(ix + 1, iz, seed);
    const float c = Node(ix, iz + 1, seed);
    const float d = Node(ix + 1, iz + 1, seed);
    const float bottom = a + (b - a) * u;
    const float top = c + (d - c) * u;
    return bottom + (top - bottom) * v;
}

float Fbm(float x, float z, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    for (int layer = 0; layer < octaves; ++layer) {
        sum += ValueNoise(x, z, LayerSeed(seed, layer)) * amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
        // A slight skew between layers hides the lattice's axis-aligned grain.
        const float nx = x * 1.6f + z * 1.2f;
        // Both new coordinates come from the old pair, hence the temporaries. The step (1, 0)
        // becomes (1.6, -1.2), of length 2, which doubles the frequency.
        const float nz = z * 1.6f - x * 1.2f;
        x = nx + 17.0f;
        z = nz + 31.0f;
    }
    // Three octaves divide by 1 + 0.5 + 0.25 = 1.75; zero or fewer give 0.
    return norm > 0.0f ? sum / norm : 0.0f;
}

float Ridged(float x, float z, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    for (int layer = 0; layer < octaves; ++layer) {
        // Crests lie where the noise crosses zero. Squaring narrows them: 0.9 becomes 0.81, but
        // 0.5 drops to 0.25.
        const float n = 1.0f - std::fabs(ValueNoise(x, z, LayerSeed(seed, layer)));
        sum += n * n * amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
        const float nx = x * 1.6f + z * 1.2f;
        const float nz = z * 1.6f - x * 1.2f;
        x = nx + 5.0f;
        z = nz + 11.0f;
    }
    return norm > 0.0f ? sum / norm : 0.0f;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float SmoothStep(float e0, float e1, float v) {
    // Equal edges would divide by zero, so they act as a hard step with v == e0 on the upper side.
    if (e0 == e1) return v < e0 ? 0.0f : 1.0f;
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// atan on [-1, 1]: a minimax polynomial, error below 2e-6 radians.
float AtanUnit(float z) {
    const float z2 = z * z;
    return z * (0.99997726f +
                z2 * (-0.33262347f + z2 * (0.19354346f + z2 * (-0.11643287f + z2 * (0.05265332f + z2 * -0.01172120f)))));
}

float SinSmall(float r) {  // |r| <= pi/4
    const float r2 = r * r;
    return r * (1.0f + r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f + r2 * (1.0f / 362880.0f)))));
}

float CosSmall(float r) {  // |r| <= pi/4
    const float r2 = r * r;
    return 1.0f + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * (1.0f / 40320.0f))));
}

}  // namespace

float HeadingDegrees(float dx, float dz) {
    // Without this, a zero vector would reach 0 / 0 below.
    if (dx == 0.0f && dz == 0.0f) return 0.0f;
    const float ax = std::fabs(dx);
    const float az = std::fabs(dz);
    // Angle from +z toward +x in the first quadrant, then mirrored into place.
    float angle = ax <= az ? AtanUnit(ax / az) : kPi * 0.5f - AtanUnit(az / ax);
    // This mirror must come before the dx one. For (-1, -1) the angle goes 45, 135, then 225
    // degrees.
    if (dz < 0.0f) angle = kPi - angle;
    if (dx < 0.0f) angle = 2.0f * kPi - angle;
    float degrees = angle * (180.0f / kPi);
    // A tiny negative dx can round to a full turn, which must wrap to 0.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

void SinCosDegrees(float degrees, float& s, float& c) {
    // Reduce to the nearest multiple of 90 degrees plus a remainder within +-45.
    const float quarterTurns = std::floor(degrees / 90.0f + 0.5f);
    // 100 degrees is one quarter turn and a rest of 10, so s = cos 10 and c = -sin 10.
    const float rest = (degrees - quarterTurns * 90.0f) * (kPi / 180.0f);
    const float sr = SinSmall(rest);
    const float cr = CosSmall(rest);
    // The floor keeps negative turns in 0 to 3: -90 degrees is turn -1, which becomes quadrant 3.
    const int quadrant = static_cast<int>(quarterTurns - 4.0f * std::floor(quarterTurns / 4.0f));
    switch (quadrant) {
        case 0: s = sr; c = cr; break;
        case 1: s = cr; c = -sr; break;
        case 2: s = -sr; c = -cr; break;
        default: s = -cr; c = sr; break;
    }
}

}  // namespace worldmath
