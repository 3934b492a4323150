// A grid kept in blocks reads back every cell as the full grid would: part blocks along the far
// edges, outside the grid, a background other than zero, and the round trip through a full grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/BlockGrid.h"

using talon::BlockGrid;

TEST(BlockGrid, ReadsBackAsTheFullGridWould) {
    constexpr int kWide = 10, kHigh = 13;  // part blocks along both far edges
    constexpr float kSea = -1.5f;
    BlockGrid grid;
    grid.Reset(kWide, kHigh, kSea);
    std::vector<float> full(kWide * kHigh, kSea);
    struct Change {
        int x, z;
        float value;
        bool raise;
    } changes[] = {{0, 0, 0.5f, false}, {9, 12, 0.7f, false}, {8, 3, 0.4f, true}, {8, 3, 0.3f, true} /* lower: kept */,
                   {8, 3, 0.9f, true},  {2, 2, -4.0f, false} /* below the background */, {-1, 2, 1.0f, false}, {10, 0, 1.0f, true}};
    for (const Change& c : changes) {
        if (c.raise) grid.Raise(c.x, c.z, c.value);
        else grid.Set(c.x, c.z, c.value);
        if (c.x < 0 || c.x >= kWide || c.z < 0 || c.z >= kHigh) continue;
        float& cell = full[c.z * kWide + c.x];
        cell = c.raise ? std::max(cell, c.value) : c.value;
    }
    EXPECT_EQ(grid.Dense(), full);
    for (size_t i = 0; i < full.size(); ++i) EXPECT_EQ(grid.at(i), full[i]) << "cell " << i;
    EXPECT_EQ(grid.at(-1, 2), kSea);
    EXPECT_EQ(grid.at(3, kHigh), kSea);

    const BlockGrid copy = BlockGrid::FromDense(full, kWide, kHigh, kSea);
    EXPECT_EQ(copy.Dense(), full);

    grid.Fill(0.25f);
    EXPECT_EQ(grid.at(9, 12), 0.25f);
    EXPECT_EQ(grid.at(0, 0), 0.25f) << "Fill replaces every cell";
    grid.Reset(kWide, kHigh);
    EXPECT_EQ(grid.at(9, 12), 0.0f);
    grid.Reset(0, 5);
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(grid.at(0, 0), 0.0f);
}
