/*
 * Checks the rectangle's edges, point containment and overlap, including rectangles with negative
 * width or height. Positions follow a top-left origin, so yMin is the top edge.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace talon {
namespace {

TEST(Rect, EdgesAndCenter) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    // MinMaxRect takes edges rather than a size: 40 - 10 = 30 wide and 60 - 20 = 40 high.
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
}

TEST(Rect, ContainsIncludesLeftAndTopEdgesOnly) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        const char* name;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner", {10, 20}, true},
        {"left edge", {10, 50}, true},
        {"top edge", {30, 20}, true},
        {"centre", {25, 40}, true},
        {"just inside bottom-right", {39.99f, 59.99f}, true},
        {"right edge", {40, 30}, false},
        {"bottom edge", {20, 60}, false},
        {"bottom-right corner", {40, 60}, false},
        {"left of it", {9.99f, 30}, false},
        {"above it", {25, 19.99f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // Two rects side by side never both claim their shared edge.
    const Rect rightNeighbour(40, 20, 30, 40);
    // Exactly one of the two must contain the point: x = 40 is outside r but is the neighbour's
    // included left edge.
    EXPECT_NE(r.Contains({40, 30}), rightNeighbour.Contains({40, 30}));
}

TEST(Rect, NegativeSizeNeedsAllowInverse) {
    const Rect inverted(40, 60, -30, -40);  // the same area as (10, 20, 30, 40)
    // With xMin 40 above xMax 10, no point can lie between the edges unless inversion is allowed.
    EXPECT_FALSE(inverted.Contains({25, 40}));
    EXPECT_TRUE(inverted.Contains({25, 40}, true));
    EXPECT_EQ(inverted.Normalized(), Rect(10, 20, 30, 40));
    // Normalised, the two share the area from (10, 20) to (15, 25).
    EXPECT_TRUE(inverted.Overlaps(Rect(0, 0, 15, 25), true));
}

TEST(Rect, Overlaps) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        const char* name;
        Rect other;
        bool overlaps;
    };
    // Sharing only an edge is not an overlap, in keeping with Contains leaving out the right and
    // bottom edges.
    const Case cases[] = {
        {"crossing", {5, 5, 10, 10}, true},
        {"inside", {2, 2, 1, 1}, true},
        {"enclosing", {-5, -5, 20, 20}, true},
        {"touching right edge", {10, 0, 5, 5}, false},
        {"touching bottom edge", {0, 10, 5, 5}, false},
        {"apart", {20, 20, 5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

}  // namespace
}  // namespace talon
