// The island's ground as a square grid of heights over world x and z, with the same
// two-triangles-per-cell surface the physics uses, so a height read here is the height
// the wheels find.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

class Heightfield {
public:
    Heightfield() = default;
    // `samples` per side covering world x and z from -halfExtent to +halfExtent.
    Heightfield(int samples, float halfExtent, float fill = 0.0f);

    int samples() const { return samples_; }
    float halfExtent() const { return halfExtent_; }
    float cellSize() const { return cellSize_; }
    // Sample (i, j) sits at world (origin + i * cell, h, origin + j * cell).
    float origin() const { return -halfExtent_; }
    bool empty() const { return heights_.empty(); }

    // Row by row along +z: index j * samples + i (the physics' layout).
    const std::vector<float>& heights() const { return heights_; }
    std::vector<float>& heights() { return heights_; }
    size_t Index(int i, int j) const { return static_cast<size_t>(j) * samples_ + i; }
    float at(int i, int j) const { return heights_[Index(i, j)]; }
    float& at(int i, int j) { return heights_[Index(i, j)]; }

    float WorldX(int i) const { return origin() + static_cast<float>(i) * cellSize_; }
    float WorldZ(int j) const { return origin() + static_cast<float>(j) * cellSize_; }
    // Fractional grid coordinate of a world coordinate (not clamped).
    float GridCoord(float world) const { return (world - origin()) / cellSize_; }
    // Nearest sample index, clamped into the grid.
    int NearestIndex(float world) const;

    // Surface height at world (x, z); outside the grid, the edge height.
    float HeightAt(float x, float z) const;
    // Upward unit normal of the surface triangle under (x, z).
    talon::Vector3 NormalAt(float x, float z) const;
    // Rise over run of that triangle (0 flat, 1 = 45 degrees).
    float SlopeAt(float x, float z) const;
    float MinHeight() const;
    float MaxHeight() const;

private:
    // Grid cell and in-cell fractions of (x, z), clamped to the grid.
    void Locate(float x, float z, int& i, int& j, float& u, float& v) const;

    int samples_ = 0;
    float halfExtent_ = 0.0f;
    float cellSize_ = 1.0f;
    std::vector<float> heights_;
};
