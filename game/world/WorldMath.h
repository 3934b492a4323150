// The arithmetic the island generator is allowed: integer hashes, value noise and polynomial
// stand-ins for the library's trigonometry. Only +, -, *, / and sqrt are used (all exactly
// rounded), so the same island data gives the same island bit for bit on every machine.
#pragma once

#include <cstdint>

namespace worldmath {

// A well-mixed 32-bit hash of three words (coordinates and a seed).
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c);
// The hash as a float in [0, 1).
float HashUnit(uint32_t a, uint32_t b, uint32_t c);
inline uint32_t AsWord(int v) { return static_cast<uint32_t>(v); }

// Value noise on the integer lattice, in [-1, 1], smooth (quintic fade) between nodes.
float ValueNoise(float x, float z, uint32_t seed);
// Fractal sum of `octaves` layers, each twice the frequency and half the amplitude of the
// last; normalised back to about [-1, 1]. `x` and `z` are in units of the first layer.
float Fbm(float x, float z, uint32_t seed, int octaves);
// Sharp-crested ridges in [0, 1] (1 on a crest), for mountain flanks.
float Ridged(float x, float z, uint32_t seed, int octaves);

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t not clamped
// 0 below e0, 1 above e1, the cubic 3t^2 - 2t^3 between (e0 > e1 runs the other way).
float SmoothStep(float e0, float e1, float v);

// Heading in degrees of the horizontal direction (dx, dz): 0 along +z, 90 along +x
// (clockwise seen from above), in [0, 360). Accurate to about 0.001 degrees.
float HeadingDegrees(float dx, float dz);
// Sine and cosine of an angle in degrees, accurate to about 1e-7.
void SinCosDegrees(float degrees, float& s, float& c);

}  // namespace worldmath
