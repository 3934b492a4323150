#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

// The triangle arrays a concave Bullet mesh points into, with the mesh itself.
struct MeshCollider::MeshData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A concave shape that owns the arrays it reads from, so the collider can rebuild freely.
class OwningTriangleMesh : public btBvhTriangleMeshShape {
public:
    OwningTriangleMesh(std::shared_ptr<void> data, btStridingMeshInterface* mesh)
        : btBvhTriangleMeshShape(mesh, true, true), data_(std::move(data)) {}

private:
    std::shared_ptr<void> data_;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    triangles_.resize(triangles_.size() - triangles_.size() % 3);
    ShapeChanged();
}

void MeshCollider::setConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    const int count = static_cast<int>(vertices_.size());
    bool valid = count >= 3 && !triangles_.empty();
    for (int index : triangles_) valid = valid && index >= 0 && index < count;
    if (!valid) {
        Log::Warning("physics: mesh collider on " + name() + " has no usable triangles");
        return std::make_unique<btEmptyShape>();
    }
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices_) hull->addPoint(detail::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    auto data = std::make_shared<MeshData>();
    data->vertices.reserve(vertices_.size());
    for (const Vector3& v : vertices_) data->vertices.push_back(detail::ToBt(v * scale));
    data->indices = triangles_;
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
        count, data->vertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
    // The bounds Bullet would find by asking the whole mesh for its farthest point along each
    // axis, six passes over every triangle: the corners of the vertices the triangles use.
    btVector3 lo = data->vertices[static_cast<size_t>(data->indices[0])], hi = lo;
    for (int index : data->indices) {
        lo.setMin(data->vertices[static_cast<size_t>(index)]);
        hi.setMax(data->vertices[static_cast<size_t>(index)]);
    }
    data->array->setPremadeAabb(lo, hi);
    btStridingMeshInterface* array = data->array.get();
    return std::make_unique<OwningTriangleMesh>(data, array);
}

std::vector<float> MeshCollider::vertexData() const {
    std::vector<float> flat;
    for (const Vector3& v : vertices_) flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

void MeshCollider::setVertexData(std::vector<float> flat) {
    vertices_.clear();
    for (size_t i = 0; i + 2 < flat.size(); i += 3) vertices_.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
    ShapeChanged();
}

void MeshCollider::setTriangleData(std::vector<int> indices) {
    triangles_ = std::move(indices);
    triangles_.resize(triangles_.size() - triangles_.size() % 3);
    ShapeChanged();
}

TALON_REGISTER(MeshCollider, TypeBuilder<MeshCollider>("MeshCollider")
                                 .base("Collider")
                                 .property("convex", &MeshCollider::convex, &MeshCollider::setConvex)
                                 .property("vertices", &MeshCollider::vertexData, &MeshCollider::setVertexData)
                                 .property("triangles", &MeshCollider::triangleData, &MeshCollider::setTriangleData));

}  // namespace talon
