// A grid of numbers that are mostly one background value (grass density: none over most of an
// island; the water over each ground sample: the sea's level but in lakes and rivers). Only
// blocks of 8x8 cells holding some other value are stored: a few hundred kilobytes where a
// full grid of floats takes megabytes, every cell reading back the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talon {

class BlockGrid {
public:
    // `width` by `height` cells, every one `background` (no cells when either is <= 0).
    void Reset(int width, int height, float background = 0.0f);
    // The same cells from a full grid, row after row.
    static BlockGrid FromDense(const std::vector<float>& cells, int width, int height, float background);
    // Every cell at `value`.
    void Fill(float value);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    float background() const { return background_; }

    // The background outside the grid.
    float at(int x, int z) const;
    // By index into the full grid, row after row.
    float at(size_t index) const {
        return width_ > 0 ? at(static_cast<int>(index % static_cast<size_t>(width_)), static_cast<int>(index / static_cast<size_t>(width_)))
                          : background_;
    }
    void Set(int x, int z, float value);
    // Raises the cell to `value` where it is lower.
    void Raise(int x, int z, float value);
    // The full grid, row after row.
    std::vector<float> Dense() const;
    // Gives back what the blocks grown cell by cell hold spare.
    void ShrinkToFit() { blocks_.shrink_to_fit(); }

private:
    static constexpr int kBlock = 8;
    int blocksAcross() const { return (width_ + kBlock - 1) / kBlock; }
    size_t blockIndex(int x, int z) const { return static_cast<size_t>(z / kBlock) * blocksAcross() + x / kBlock; }
    float* cell(int x, int z);

    int width_ = 0, height_ = 0;
    float background_ = 0.0f;
    std::vector<int32_t> blockOf_;  // per block: its index in blocks_, -1 while all background
    std::vector<float> blocks_;     // kBlock * kBlock values per stored block
};

}  // namespace talon
