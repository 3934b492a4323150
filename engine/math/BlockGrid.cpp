/*
 * Stores a mostly uniform grid sparsely: blockOf_ maps each 8x8 block to a slot in blocks_, or to
 * -1 while nothing is stored for it. Reads of an unstored block give the background, and the first
 * differing write allocates the block. Reset sets the dimensions, so it must come before any Set
 * that is to have an effect.
 */
#include "engine/math/BlockGrid.h"

#include <algorithm>
#include <cstring>

namespace talon {
namespace {

// Bit for bit: -0 is kept apart from 0, so a grid read back is the very one stored.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void BlockGrid::Reset(int width, int height, float background) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    background_ = background;
    // Rounds up so a partial block at the edge gets an entry: a width of 20 needs (20 + 7) / 8 = 3
    // blocks.
    const size_t blocks = static_cast<size_t>(blocksAcross()) * static_cast<size_t>((height_ + kBlock - 1) / kBlock);
    blockOf_.assign(blocks, -1);
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    std::vector<float>().swap(blocks_);
}

BlockGrid BlockGrid::FromDense(const std::vector<float>& cells, int width, int height, float background) {
    BlockGrid grid;
    grid.Reset(width, height, background);
    for (int z = 0; z < grid.height_; ++z)
        for (int x = 0; x < grid.width_; ++x) {
            const size_t i = static_cast<size_t>(z) * grid.width_ + x;
            // Cells beyond the end of a short input stay at the background.
            if (i < cells.size() && !same(cells[i], background)) grid.Set(x, z, cells[i]);
        }
    grid.ShrinkToFit();
    return grid;
}

void BlockGrid::Fill(float value) {
    Reset(width_, height_, background_);
    if (same(value, background_)) return;
    // Every block gets a slot, in grid order, so the map becomes the identity. The background
    // itself is unchanged and still answers reads outside the grid.
    blocks_.assign(blockOf_.size() * kBlock * kBlock, value);
    for (size_t b = 0; b < blockOf_.size(); ++b) blockOf_[b] = static_cast<int32_t>(b);
}

float BlockGrid::at(int x, int z) const {
    if (x < 0 || z < 0 || x >= width_ || z >= height_) return background_;
    const int32_t block = blockOf_[blockIndex(x, z)];
    if (block < 0) return background_;
    // For x = 10, z = 3 the block is column 1 of row 0, and the cell within it is 3 * 8 + 2 = 26.
    return blocks_[static_cast<size_t>(block) * kBlock * kBlock + (z % kBlock) * kBlock + x % kBlock];
}

// Needs coordinates inside the grid, which Set checks first. The pointer lasts only until another
// block is added, since the resize may move blocks_.
float* BlockGrid::cell(int x, int z) {
    int32_t& block = blockOf_[blockIndex(x, z)];
    if (block < 0) {
        block = static_cast<int32_t>(blocks_.size() / (kBlock * kBlock));
        blocks_.resize(blocks_.size() + kBlock * kBlock, background_);
    }
    return &blocks_[static_cast<size_t>(block) * kBlock * kBlock + (z % kBlock) * kBlock + x % kBlock];
}

void BlockGrid::Set(int x, int z, float value) {
    // Comparing with the current value first means writing the background to an unstored block
    // allocates nothing.
    if (x < 0 || z < 0 || x >= width_ || z >= height_ || same(value, at(x, z))) return;
    *cell(x, z) = value;
}

void BlockGrid::Raise(int x, int z, float value) {
    if (value > at(x, z)) Set(x, z, value);
}

std::vector<float> BlockGrid::Dense() const {
    std::vector<float> cells(static_cast<size_t>(width_) * height_);
    for (int z = 0; z < height_; ++z)
        for (int x = 0; x < width_; ++x) cells[static_cast<size_t>(z) * width_ + x] = at(x, z);
    return cells;
}

}  // namespace talon
