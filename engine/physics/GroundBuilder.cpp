/*
 * Builds heightfield ground objects from a GroundShape. MakeGround fills a square grid of heights,
 * flat or from two layers of seeded noise, and hands it to a HeightfieldCollider on a new object.
 */
#include "engine/physics/GroundBuilder.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/HeightfieldCollider.h"

namespace talon {

namespace {

// A repeatable value in [-1, 1] per grid point, so the same seed gives the same field on
// every machine.
float hashNoise(int x, int z, uint32_t seed) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits, 0 to 65535, map to 0 to 2 and then to -1 to 1.
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Smoothly interpolated noise on a grid of `wavelength`.
float valueNoise(float x, float z, float wavelength, uint32_t seed) {
    float fx = x / wavelength, fz = z / wavelength;
    // Floor, not truncation: -0.5 belongs to cell -1, and a cast alone would put it in cell 0.
    int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    float u = fx - ix, v = fz - iz;
    // Flattens the slope at grid points, so neighbouring cells meet without a crease.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = hashNoise(ix, iz, seed), b = hashNoise(ix + 1, iz, seed);
    float c = hashNoise(ix, iz + 1, seed), d = hashNoise(ix + 1, iz + 1, seed);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

}  // namespace

GameObject* MakeGround(const char* name, const GroundShape& shape) {
    // One more sample than cells: size 400 with cells of 1 needs 401.
    int samples = static_cast<int>(std::round(shape.size / shape.cellSize)) + 1;
    std::vector<float> heights(static_cast<size_t>(samples) * samples, 0.0f);
    if (shape.amplitude > 0.0f) {
        for (int j = 0; j < samples; ++j)
            for (int i = 0; i < samples; ++i) {
                float x = i * shape.cellSize, z = j * shape.cellSize;
                float rolling = valueNoise(x, z, shape.wavelength, shape.seed);
                float sharp = valueNoise(x, z, shape.wavelength * 0.3f, shape.seed + 101u);
                // The weights add up to 1, which keeps heights within amplitude either way.
                heights[static_cast<size_t>(j) * samples + i] = shape.amplitude * (0.75f * rolling + 0.25f * sharp);
            }
    }
    GameObject* ground = GameObject::Create(name);
    ground->setLayer(shape.layer);
    // The grid starts at the object's origin, so half the size back centres it.
    ground->transform()->setPosition({-shape.size * 0.5f, 0.0f, -shape.size * 0.5f});
    ground->AddComponent<HeightfieldCollider>()->SetHeights(samples, samples, std::move(heights),
                                                            {shape.cellSize, shape.cellSize});
    return ground;
}

}  // namespace talon
