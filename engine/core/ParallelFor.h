// Runs body(i) for every i in [0, count) on a few threads and returns when all are done. For
// start-up work split into independent items: each item must write only its own results, so
// the outcome is the same whatever the threads and their order.
#pragma once

#include <cstddef>
#include <functional>

namespace talon {

void ParallelFor(size_t count, const std::function<void(size_t)>& body);

}  // namespace talon
