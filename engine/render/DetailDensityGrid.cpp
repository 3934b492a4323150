/*
 * Keeps a sparse grid in two levels: blockOf_ maps a block's place to an index in blocks_, and
 * at() answers 0 for a place still marked -1. Raise checks the range, then has cell() allocate.
 */
#include "engine/render/DetailDensityGrid.h"

#include <algorithm>

namespace talon {

void DetailDensityGrid::Reset(int resolution) {
    resolution_ = std::max(0, resolution);
    const size_t side = static_cast<size_t>(blocksPerSide());
    blockOf_.assign(side * side, -1);
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<float>().swap(blocks_);
}

void DetailDensityGrid::Fill(float density) {
    Reset(resolution_);
    if (density == 0.0f) return;
    blocks_.assign(blockOf_.size() * kBlock * kBlock, density);
    for (size_t b = 0; b < blockOf_.size(); ++b) blockOf_[b] = static_cast<int32_t>(b);
}

float DetailDensityGrid::at(int x, int z) const {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return 0.0f;
    const int32_t block = blockOf_[static_cast<size_t>(z / kBlock) * blocksPerSide() + x / kBlock];
    if (block < 0) return 0.0f;
    // Cell (10, 3) lies in block column 1, row 0, at offset 3 * 8 + 2 = 26 inside it.
    return blocks_[static_cast<size_t>(block) * kBlock * kBlock + (z % kBlock) * kBlock + x % kBlock];
}

float* DetailDensityGrid::cell(int x, int z) {
    int32_t& block = blockOf_[static_cast<size_t>(z / kBlock) * blocksPerSide() + x / kBlock];
    if (block < 0) {
        block = static_cast<int32_t>(blocks_.size() / (kBlock * kBlock));
        // Growing may move the floats, so pointers from earlier cell() calls do not outlive this.
        blocks_.resize(blocks_.size() + kBlock * kBlock, 0.0f);
    }
    return &blocks_[static_cast<size_t>(block) * kBlock * kBlock + (z % kBlock) * kBlock + x % kBlock];
}

void DetailDensityGrid::Raise(int x, int z, float density) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_ || density <= at(x, z)) return;
    *cell(x, z) = density;
}

}  // namespace talon
