/*
 * Shares the indices out through one atomic counter: each worker takes the next one when it is
 * free, so uneven items spread themselves.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace talon {

void ParallelFor(size_t count, const std::function<void(size_t)>& body) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({count, cores, 8});
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) body(i);
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is a worker too: four threads mean three helpers.
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
}

}  // namespace talon
