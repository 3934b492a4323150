// The grass density grid keeps blocks only where there is grass; every cell reads back as a
// full grid would give it, edges of a size that is no multiple of the block included.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/DetailDensityGrid.h"

using talon::DetailDensityGrid;

TEST(DetailDensityGrid, ReadsBackAsAFullGridWouldIncludingPartBlocksAndOutside) {
    constexpr int kSide = 10;  // a part block along each far edge
    DetailDensityGrid grid;
    grid.Reset(kSide);
    std::vector<float> full(kSide * kSide, 0.0f);
    struct Raise {
        int x, z;
        float density;
    } raises[] = {{0, 0, 0.5f}, {9, 9, 0.7f}, {8, 3, 0.4f}, {8, 3, 0.3f} /* lower: kept */, {8, 3, 0.9f}, {-1, 2, 1.0f}, {10, 0, 1.0f}};
    for (const Raise& r : raises) {
        grid.Raise(r.x, r.z, r.density);
        if (r.x >= 0 && r.x < kSide && r.z >= 0 && r.z < kSide) full[r.z * kSide + r.x] = std::max(full[r.z * kSide + r.x], r.density);
    }
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) EXPECT_EQ(grid.at(x, z), full[z * kSide + x]) << x << "," << z;
    EXPECT_EQ(grid.at(-1, 2), 0.0f);
    EXPECT_EQ(grid.at(3, kSide), 0.0f);

    grid.Fill(0.25f);
    EXPECT_EQ(grid.at(9, 0), 0.25f);
    EXPECT_EQ(grid.at(0, 0), 0.25f) << "Fill replaces what was raised";
    grid.Reset(kSide);
    EXPECT_EQ(grid.at(9, 9), 0.0f);
    EXPECT_FALSE(grid.empty());
    grid.Reset(0);
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(grid.at(0, 0), 0.0f);
}
