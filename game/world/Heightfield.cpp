/*
 * Stores a square grid of heights and answers queries at world positions between the samples.
 * HeightAt and NormalAt both use Locate to find the cell and then split it into the same two
 * triangles, so height and normal describe one surface; SlopeAt builds on NormalAt. Positions
 * outside the grid take the values at its edge.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/Heightfield.h"

#include <algorithm>
#include <cmath>

// At least two samples a side, as the cell size divides by one less: 5 samples over a half extent
// of 100 give cells of 50. heights_ reads samples_, which therefore has to be declared before it.
Heightfield::Heightfield(int samples, float halfExtent, float fill)
    : samples_(std::max(samples, 2)),
      halfExtent_(halfExtent),
      cellSize_(2.0f * halfExtent / static_cast<float>(std::max(samples, 2) - 1)),
      heights_(static_cast<size_t>(samples_) * samples_, fill) {}

int Heightfield::NearestIndex(float world) const {
    // Rounds to the nearest sample, and clamps while still a float so a far-off position cannot
    // overflow the conversion to int.
    const float g = std::floor(GridCoord(world) + 0.5f);
    return static_cast<int>(std::clamp(g, 0.0f, static_cast<float>(samples_ - 1)));
}

void Heightfield::Locate(float x, float z, int& i, int& j, float& u, float& v) const {
    const float last = static_cast<float>(samples_ - 1);
    const float fx = std::clamp(GridCoord(x), 0.0f, last);
    const float fz = std::clamp(GridCoord(z), 0.0f, last);
    // Stops one short of the last sample so that i + 1 exists. With 5 samples, grid coordinate 4
    // gives i = 3 and u = 1.
    i = std::min(static_cast<int>(fx), samples_ - 2);
    j = std::min(static_cast<int>(fz), samples_ - 2);
    u = fx - static_cast<float>(i);
    v = fz - static_cast<float>(j);
}

float Heightfield::HeightAt(float x, float z) const {
    if (samples_ < 2 || heights_.empty()) return 0.0f;
    int i, j;
    float u, v;
    Locate(x, z, i, j, u, v);
    // The cell's diagonal runs from (i + 1, j) to (i, j + 1), as in the physics.
    if (u + v <= 1.0f) return at(i, j) + u * (at(i + 1, j) - at(i, j)) + v * (at(i, j + 1) - at(i, j));
    // The far triangle is measured back from its own corner. With 4 there and 0 at the other
    // three, u = v = 0.75 gives 4 - 1 - 1 = 2, and on the diagonal both formulas agree.
    return at(i + 1, j + 1) + (1.0f - u) * (at(i, j + 1) - at(i + 1, j + 1)) +
           (1.0f - v) * (at(i + 1, j) - at(i + 1, j + 1));
}

talon::Vector3 Heightfield::NormalAt(float x, float z) const {
    if (samples_ < 2 || heights_.empty()) return {0.0f, 1.0f, 0.0f};
    int i, j;
    float u, v;
    Locate(x, z, i, j, u, v);
    float dhdx, dhdz;
    // Has to split the cell as HeightAt does. The normal is constant within a triangle and changes
    // abruptly at its edges.
    if (u + v <= 1.0f) {
        dhdx = (at(i + 1, j) - at(i, j)) / cellSize_;
        dhdz = (at(i, j + 1) - at(i, j)) / cellSize_;
    } else {
        dhdx = (at(i + 1, j + 1) - at(i, j + 1)) / cellSize_;
        dhdz = (at(i + 1, j + 1) - at(i + 1, j)) / cellSize_;
    }
    const float len = std::sqrt(dhdx * dhdx + 1.0f + dhdz * dhdz);
    return {-dhdx / len, 1.0f / len, -dhdz / len};
}

float Heightfield::SlopeAt(float x, float z) const {
    const talon::Vector3 n = NormalAt(x, z);
    const float horizontal = std::sqrt(n.x * n.x + n.z * n.z);
    // Rise over run, not an angle: 45 degrees gives 1, and a normal of (-0.6, 0.8, 0) gives 0.75.
    return n.y > 0.0f ? horizontal / n.y : 1e6f;
}

// Scans every sample on each call; the empty case is handled first because there would be no
// element to dereference.
float Heightfield::MinHeight() const {
    return heights_.empty() ? 0.0f : *std::min_element(heights_.begin(), heights_.end());
}

float Heightfield::MaxHeight() const {
    return heights_.empty() ? 0.0f : *std::max_element(heights_.begin(), heights_.end());
}
