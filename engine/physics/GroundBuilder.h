// Grounds for tests and benchmarks: a flat plane and a bumpy field, each a heightfield
// scenery object centred on the origin.
#pragma once

#include <cstdint>

namespace talon {

class GameObject;

struct GroundShape {
    float size = 1000.0f;      // width and length, units
    float cellSize = 10.0f;    // between height samples
    float amplitude = 0.0f;    // highest bump above the mean (0: flat)
    float wavelength = 12.0f;  // typical distance between bumps
    uint32_t seed = 1;
    int layer = 0;
};

GameObject* MakeGround(const char* name, const GroundShape& shape);
inline GameObject* MakeFlatGround(float size = 1000.0f, int layer = 0) {
    return MakeGround("FlatGround", GroundShape{size, size / 50.0f, 0.0f, 12.0f, 1, layer});
}
// Rolling bumps of about `amplitude` over `wavelength`, with a seeded scatter of sharper
// ones: rough country a vehicle must cross without flipping or falling through.
inline GameObject* MakeBumpyGround(float size = 400.0f, float amplitude = 0.35f, uint32_t seed = 7, int layer = 0) {
    return MakeGround("BumpyGround", GroundShape{size, 1.0f, amplitude, 9.0f, seed, layer});
}

}  // namespace talon
