// Work split over threads: every item is done exactly once, whatever the count.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/ParallelFor.h"

TEST(ParallelFor, DoesEveryItemExactlyOnce) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
        std::vector<std::atomic<int>> done(count);
        talon::ParallelFor(count, [&](size_t i) { ++done[i]; });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(done[i].load(), 1) << "item " << i << " of " << count;
    }
}
