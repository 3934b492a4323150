// Grass density (0..1) per cell of a square grid. On a big island grass grows in patches over
// a hundredth of the cells, so the grid keeps only the blocks of 8x8 cells that have any:
// a few hundred kilobytes where a full grid of floats takes megabytes, the same values.
#pragma once

#include <cstdint>
#include <vector>

namespace talon {

class DetailDensityGrid {
public:
    // `resolution` cells a side, every one 0 (no cells when resolution <= 0).
    void Reset(int resolution);
    // Every cell at `density`.
    void Fill(float density);
    int resolution() const { return resolution_; }
    bool empty() const { return resolution_ <= 0; }

    // 0 outside the grid.
    float at(int x, int z) const;
    // Raises the cell to `density` where it is lower.
    void Raise(int x, int z, float density);
    // Gives back what the blocks grown by Raise hold spare.
    void ShrinkToFit() { blocks_.shrink_to_fit(); }

private:
    static constexpr int kBlock = 8;
    int blocksPerSide() const { return (resolution_ + kBlock - 1) / kBlock; }
    float* cell(int x, int z);

    int resolution_ = 0;
    std::vector<int32_t> blockOf_;  // per block: its index in blocks_, -1 while all zero
    std::vector<float> blocks_;     // kBlock * kBlock values per block in use
};

}  // namespace talon
