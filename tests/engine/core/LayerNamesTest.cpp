// Layer names: the engine's own, names a game adds, and the edges (unknown names, numbers
// outside the 32 layers, clearing a name).
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"

using talon::LayerMask;

namespace {

// Layer names are static and outlive a test, so they are reset after each one; otherwise "Ground"
// on layer 9 would still be there for the next.
class LayerNames : public ::testing::Test {
protected:
    void TearDown() override { LayerMask::ResetNames(); }
};

TEST_F(LayerNames, NamesAndNumbersBothWays) {
    LayerMask::SetLayerName(9, "Ground");
    LayerMask::SetLayerName(30, "Sky");
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0}, {"Water", 4}, {"UI", 5}, {"Ground", 9}, {"Sky", 30}, {"ground", -1}, {"", -1}, {"Nowhere", -1}};
    // -1 means that no layer has the name. Matching is case-sensitive, and the empty string finds
    // nothing even though unnamed layers such as 3 report an empty name.
    for (const Case& c : cases) EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(9), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit and does not spoil the others: 16 + 512 = 528.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Ground", "Nowhere"}), (1 << 4) | (1 << 9));
}

TEST_F(LayerNames, RenamingClearingAndOutOfRange) {
    LayerMask::SetLayerName(9, "Ground");
    LayerMask::SetLayerName(9, "Terrain");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1) << "a renamed layer answers to its new name only";
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), 9);
    // Setting an empty name clears the layer, so the old name stops matching.
    LayerMask::SetLayerName(9, "");
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), -1);
    // Only 0 to 31 are layers; names given to other numbers are dropped without effect.
    LayerMask::SetLayerName(40, "Far");
    LayerMask::SetLayerName(-2, "Below");
    EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Below"), -1);
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4) << "the engine's own names come back";
}

}  // namespace
