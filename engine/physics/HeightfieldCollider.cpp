#include "engine/physics/HeightfieldCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/detail/CompoundOverGround.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

namespace {

// Bullet reads the samples in place: the shape keeps them alive.
class OwnedHeightfield : public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(std::shared_ptr<const std::vector<float>> heights, int w, int l, float minH, float maxH)
        : btHeightfieldTerrainShape(w, l, static_cast<const float*>(nullptr), minH, maxH, 1, false),
          heights_(std::move(heights)) {
        m_heightfieldDataFloat = heights_->data();
    }

    // Bullet walks every cell under the box and drops, one by one, the triangles wholly above or
    // below it. A box clear of the ground under it (a body riding on its wheels) has none to walk:
    // one pass over the samples there says so.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override {
        if (!groundReaches(aabbMin, aabbMax)) return;
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
    }

    // Whether any triangle Bullet's walk would visit for this box has heights within the box's.
    bool groundReaches(const btVector3& aabbMin, const btVector3& aabbMax) const {
        const btVector3& scale = m_localScaling;
        if (m_upAxis != 1 || m_heightDataType != PHY_FLOAT || scale.x() <= 0.0f || scale.y() <= 0.0f || scale.z() <= 0.0f)
            return true;
        // The samples under the box, clamped to the field as Bullet clamps them. Its walk rounds
        // each end to the nearest sample and takes one more each way: floor and ceiling here
        // take every sample it does.
        auto range = [](float lo, float hi, float fieldMin, float fieldMax, int samples, int& first, int& last) {
            lo = std::clamp(lo, fieldMin, fieldMax);
            hi = std::clamp(hi, fieldMin, fieldMax);
            first = std::max(static_cast<int>(std::floor(lo)) - 1, 0);
            last = std::min(static_cast<int>(std::ceil(hi)) + 1, samples - 1);
        };
        int x0, x1, z0, z1;
        range(aabbMin.x() / scale.x() + m_localOrigin.x(), aabbMax.x() / scale.x() + m_localOrigin.x(), m_localAabbMin.x(),
              m_localAabbMax.x(), m_heightStickWidth, x0, x1);
        range(aabbMin.z() / scale.z() + m_localOrigin.z(), aabbMax.z() / scale.z() + m_localOrigin.z(), m_localAabbMin.z(),
              m_localAabbMax.z(), m_heightStickLength, z0, z1);
        float low = BT_LARGE_FLOAT, high = -BT_LARGE_FLOAT;
        for (int z = z0; z <= z1; ++z) {
            const float* row = m_heightfieldDataFloat + static_cast<size_t>(z) * static_cast<size_t>(m_heightStickWidth);
            for (int x = x0; x <= x1; ++x) {
                low = std::min(low, row[x]);
                high = std::max(high, row[x]);
            }
        }
        if (low > high) return true;
        // A vertex's height as Bullet makes it (getVertex): the sample less the middle, scaled.
        const float lowest = (low - m_localOrigin.y()) * scale.y();
        const float highest = (high - m_localOrigin.y()) * scale.y();
        return !(highest < aabbMin.y() || lowest > aabbMax.y());
    }

private:
    std::shared_ptr<const std::vector<float>> heights_;
};

}  // namespace

bool detail::GroundMayReach(const btCollisionShape& shape, const btVector3& aabbMin, const btVector3& aabbMax) {
    if (shape.getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
        const auto* field = dynamic_cast<const OwnedHeightfield*>(&shape);
        return !field || field->groundReaches(aabbMin, aabbMax);
    }
    if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
    // A mesh: whether its own walk for these bounds hands on any triangle at all.
    struct AnyTriangle : btTriangleCallback {
        bool found = false;
        void processTriangle(btVector3*, int, int) override { found = true; }
    } any;
    static_cast<const btConcaveShape&>(shape).processAllTriangles(&any, aabbMin, aabbMax);
    return any.found;
}

void HeightfieldCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> heights, const Vector2& cellSize) {
    SetHeights(samplesX, samplesZ, std::make_shared<const std::vector<float>>(std::move(heights)), cellSize);
}

void HeightfieldCollider::SetHeights(int samplesX, int samplesZ, std::shared_ptr<const std::vector<float>> heights,
                                     const Vector2& cellSize) {
    samplesX_ = samplesX;
    samplesZ_ = samplesZ;
    heights_ = heights ? std::move(heights) : std::make_shared<const std::vector<float>>();
    cellSize_ = cellSize;
    refreshRange();
    ShapeChanged();
}

void HeightfieldCollider::refreshRange() {
    if (heights_->empty()) {
        minHeight_ = maxHeight_ = 0.0f;
        return;
    }
    auto [lo, hi] = std::minmax_element(heights_->begin(), heights_->end());
    minHeight_ = *lo;
    maxHeight_ = *hi;
    // A flat field still needs some thickness for its bounds.
    if (maxHeight_ - minHeight_ < 0.01f) maxHeight_ = minHeight_ + 0.01f;
}

float HeightfieldCollider::SampleHeight(float x, float z) const {
    const std::vector<float>& heights = *heights_;
    if (samplesX_ < 1 || samplesZ_ < 1 || heights.size() < static_cast<size_t>(samplesX_) * samplesZ_) return 0.0f;
    float fx = std::clamp(x / cellSize_.x, 0.0f, static_cast<float>(samplesX_ - 1));
    float fz = std::clamp(z / cellSize_.y, 0.0f, static_cast<float>(samplesZ_ - 1));
    int i = std::min(static_cast<int>(fx), std::max(samplesX_ - 2, 0));
    int j = std::min(static_cast<int>(fz), std::max(samplesZ_ - 2, 0));
    auto h = [&](int a, int b) {
        a = std::clamp(a, 0, samplesX_ - 1);
        b = std::clamp(b, 0, samplesZ_ - 1);
        return heights[static_cast<size_t>(b) * samplesX_ + a];
    };
    float u = fx - i, v = fz - j;
    // Bullet splits each cell along the diagonal from (i + 1, j) to (i, j + 1).
    if (u + v <= 1.0f) return h(i, j) + u * (h(i + 1, j) - h(i, j)) + v * (h(i, j + 1) - h(i, j));
    return h(i + 1, j + 1) + (1.0f - u) * (h(i, j + 1) - h(i + 1, j + 1)) + (1.0f - v) * (h(i + 1, j) - h(i + 1, j + 1));
}

std::unique_ptr<btCollisionShape> HeightfieldCollider::BuildShape(const Vector3& scale) const {
    if (samplesX_ < 2 || samplesZ_ < 2 || heights_->size() != static_cast<size_t>(samplesX_) * samplesZ_) {
        Log::Warning("physics: heightfield on " + name() + " needs at least 2 x 2 samples, one height each");
        return std::make_unique<btEmptyShape>();
    }
    btVector3 s(cellSize_.x * std::abs(scale.x), std::abs(scale.y), cellSize_.y * std::abs(scale.z));
    auto shape = std::make_unique<OwnedHeightfield>(heights_, samplesX_, samplesZ_, minHeight_, maxHeight_);
    shape->setLocalScaling(s);
    shape->buildAccelerator();
    return shape;
}

Vector3 HeightfieldCollider::shapeOrigin(const Vector3& scale) const {
    // Bullet centres a heightfield on its bounds; sample (0, 0) belongs at the origin.
    return {(samplesX_ - 1) * 0.5f * cellSize_.x * std::abs(scale.x), (minHeight_ + maxHeight_) * 0.5f * std::abs(scale.y),
            (samplesZ_ - 1) * 0.5f * cellSize_.y * std::abs(scale.z)};
}

void HeightfieldCollider::setHeightData(std::vector<float> values) {
    heights_ = std::make_shared<const std::vector<float>>(std::move(values));
    refreshRange();
    ShapeChanged();
}
void HeightfieldCollider::setCellSizeField(Vector2 value) {
    cellSize_ = value;
    ShapeChanged();
}
void HeightfieldCollider::setSamplesXField(int value) {
    samplesX_ = value;
    ShapeChanged();
}
void HeightfieldCollider::setSamplesZField(int value) {
    samplesZ_ = value;
    ShapeChanged();
}

TALON_REGISTER(HeightfieldCollider,
               TypeBuilder<HeightfieldCollider>("HeightfieldCollider")
                   .base("Collider")
                   .property("samplesX", &HeightfieldCollider::samplesXField, &HeightfieldCollider::setSamplesXField)
                   .property("samplesZ", &HeightfieldCollider::samplesZField, &HeightfieldCollider::setSamplesZField)
                   .property("cellSize", &HeightfieldCollider::cellSizeField, &HeightfieldCollider::setCellSizeField)
                   .property("heights", &HeightfieldCollider::heightData, &HeightfieldCollider::setHeightData));

}  // namespace talon
