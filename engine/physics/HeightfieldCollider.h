// Terrain: a regular grid of heights. The grid starts at the object's origin and runs along
// +x and +z; sample (i, j) sits at (i * cellSize.x, height, j * cellSize.y).
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace talon {

class HeightfieldCollider : public Collider {
public:
    // `heights` has samplesX * samplesZ values, row by row along +z (index j * samplesX + i).
    void SetHeights(int samplesX, int samplesZ, std::vector<float> heights, const Vector2& cellSize);
    // The same on a grid shared with its owner (a drawn terrain's), which must not edit it.
    void SetHeights(int samplesX, int samplesZ, std::shared_ptr<const std::vector<float>> heights, const Vector2& cellSize);
    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    Vector2 cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return *heights_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }

    // The surface height at a local (x, z), on the same two triangles per cell the physics
    // uses; the edge height outside the grid.
    float SampleHeight(float x, float z) const;

    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool canMove() const override { return false; }
    Vector3 shapeOrigin(const Vector3& scale) const override;

    // Registration glue.
    std::vector<float> heightData() const { return *heights_; }
    void setHeightData(std::vector<float> values);
    Vector2 cellSizeField() const { return cellSize_; }
    void setCellSizeField(Vector2 value);
    int samplesXField() const { return samplesX_; }
    void setSamplesXField(int value);
    int samplesZField() const { return samplesZ_; }
    void setSamplesZField(int value);

private:
    void refreshRange();

    int samplesX_ = 0;
    int samplesZ_ = 0;
    Vector2 cellSize_{1.0f, 1.0f};
    // Shared with the shapes built from it (Bullet reads the samples in place): one copy of a
    // big grid, not one more per shape. Replaced whole, never edited.
    std::shared_ptr<const std::vector<float>> heights_ = std::make_shared<const std::vector<float>>();
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

}  // namespace talon
