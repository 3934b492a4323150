/*
 * Turns an indexed triangle list into a Bullet shape, either a convex hull or a triangle mesh. The
 * setters swap in a fresh shared Arrays block and call ShapeChanged; BuildShape checks the indices
 * and picks the kind of shape. Concave ones come from BuildConcave, directly or through a task
 * that PrepareShapeInBackground started. Since a shared block is not edited, a running task and
 * finished shapes can keep reading an old one.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

// The triangle arrays a concave Bullet mesh points into, with the mesh itself: the collider's
// own arrays when unscaled, else scaled copies of them.
struct MeshCollider::MeshData {
    std::shared_ptr<const Arrays> unscaled;
    std::vector<btVector3> scaled;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A concave shape that owns the arrays it reads from, so the collider can rebuild freely.
class OwningTriangleMesh : public btBvhTriangleMeshShape {
public:
    // The mesh interface lies inside what `data` owns, so holding `data` keeps Bullet's pointer
    // valid. A shared_ptr<void> still runs the deleter of the type it was made from.
    OwningTriangleMesh(std::shared_ptr<void> data, btStridingMeshInterface* mesh)
        : btBvhTriangleMeshShape(mesh, true, true), data_(std::move(data)) {}

private:
    std::shared_ptr<void> data_;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setArrays(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Leftover indices that make no whole triangle are dropped: 7 indices become 6.
    triangles.resize(triangles.size() - triangles.size() % 3);
    mesh_ = std::make_shared<const Arrays>(Arrays{std::move(vertices), std::move(triangles)});
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    setArrays(std::move(vertices), std::move(triangles));
}

void MeshCollider::setConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}

// Walks every index. With 4 vertices, indices 0 to 3 pass, while a single 4 or -1 refuses the
// whole mesh. BuildConcave indexes without checks of its own and relies on this.
bool MeshCollider::usable() const {
    const int count = static_cast<int>(mesh_->vertices.size());
    bool valid = count >= 3 && !mesh_->triangles.empty();
    for (int index : mesh_->triangles) valid = valid && index >= 0 && index < count;
    return valid;
}

void MeshCollider::PrepareShapeInBackground() {
    if (convex_ || !usable()) return;
    // The task captures this pointer and not the collider, so a later setArrays leaves what it
    // reads untouched.
    std::shared_ptr<const Arrays> arrays = mesh_;
    backgroundFor_ = arrays;
    // Replacing a future from std::async waits for its task, so a second call blocks until the
    // first build is done.
    background_ = std::async(std::launch::async, [arrays] { return BuildConcave(arrays, Vector3(1.0f)); });
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    const std::vector<Vector3>& vertices = mesh_->vertices;
    // Holds for hulls too, though they read only the vertices: points without triangles give an
    // empty shape.
    if (!usable()) {
        Log::Warning("physics: mesh collider on " + name() + " has no usable triangles");
        return std::make_unique<btEmptyShape>();
    }
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices) hull->addPoint(detail::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    // get() waits for an unfinished task and empties the future, so a prepared shape is offered
    // once, used or not. Comparing pointers is enough, as each change of the arrays makes a new
    // block. A scale of 2 discards the shape and builds again.
    if (background_.valid()) {
        std::unique_ptr<btCollisionShape> ready = background_.get();
        const bool current = backgroundFor_ == mesh_ && scale == Vector3(1.0f);
        backgroundFor_.reset();
        if (current) return ready;
    }
    return BuildConcave(mesh_, scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildConcave(const std::shared_ptr<const Arrays>& mesh, const Vector3& scale) {
    const std::vector<Vector3>& vertices = mesh->vertices;
    const std::vector<int>& triangles = mesh->triangles;
    const int count = static_cast<int>(vertices.size());
    static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vector3) == 3 * sizeof(float),
                  "Bullet reads the collider's vertices as they are");
    auto data = std::make_shared<MeshData>();
    // Bullet only reads the arrays of a mesh it does not refit.
    int* indices = const_cast<int*>(triangles.data());
    const int triangleCount = static_cast<int>(triangles.size() / 3), indexStride = 3 * static_cast<int>(sizeof(int));
    data->unscaled = mesh;  // the indices always, the vertices too when unscaled
    float* vertexBase = const_cast<float*>(&vertices[0].x);
    int vertexStride = static_cast<int>(sizeof(Vector3));
    if (scale != Vector3(1.0f)) {
        data->scaled.reserve(vertices.size());
        for (const Vector3& v : vertices) data->scaled.push_back(detail::ToBt(v * scale));
        vertexBase = data->scaled[0].m_floats;
        vertexStride = static_cast<int>(sizeof(btVector3));
    }
    data->array = std::make_unique<btTriangleIndexVertexArray>(triangleCount, indices, indexStride, count, vertexBase, vertexStride);
    // The bounds Bullet would find by asking the whole mesh for its farthest point along each
    // axis, six passes over every triangle: the corners of the vertices the triangles use.
    const Vector3 first = vertices[static_cast<size_t>(triangles[0])] * scale;
    btVector3 lo = detail::ToBt(first), hi = lo;
    for (int index : triangles) {
        // Scaled before comparing, so a negative factor keeps lo below hi: x from 1 to 2 scaled by
        // -1 gives -2 to -1.
        const btVector3 v = detail::ToBt(vertices[static_cast<size_t>(index)] * scale);
        lo.setMin(v);
        hi.setMax(v);
    }
    // Must come before the shape is constructed, because the constructor takes its bounds from
    // here when they are set.
    data->array->setPremadeAabb(lo, hi);
    btStridingMeshInterface* array = data->array.get();
    return std::make_unique<OwningTriangleMesh>(data, array);
}

std::vector<float> MeshCollider::vertexData() const {
    std::vector<float> flat;
    for (const Vector3& v : mesh_->vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

void MeshCollider::setVertexData(std::vector<float> flat) {
    std::vector<Vector3> vertices;
    // An incomplete last vertex is dropped: 7 numbers give 2 vertices. The old triangles stay, so
    // usable() may refuse the mesh until matching ones are set.
    for (size_t i = 0; i + 2 < flat.size(); i += 3) vertices.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
    setArrays(std::move(vertices), mesh_->triangles);
}

void MeshCollider::setTriangleData(std::vector<int> indices) { setArrays(mesh_->vertices, std::move(indices)); }

TALON_REGISTER(MeshCollider, TypeBuilder<MeshCollider>("MeshCollider")
                                 .base("Collider")
                                 .property("convex", &MeshCollider::convex, &MeshCollider::setConvex)
                                 .property("vertices", &MeshCollider::vertexData, &MeshCollider::setVertexData)
                                 .property("triangles", &MeshCollider::triangleData, &MeshCollider::setTriangleData));

}  // namespace talon
