// A collider from a triangle list: convex hulls can move with a body; concave meshes are
// scenery (roads, bridges, buildings) or triggers.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace talon {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Vertices in the object's space; three indices a triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return mesh_->vertices; }
    const std::vector<int>& triangles() const { return mesh_->triangles; }
    bool convex() const { return convex_; }
    void setConvex(bool value);

    // Starts building the concave shape of the mesh as it is now, unscaled, on a thread of
    // its own: big static meshes made while a scene loads (the island's scenery) are then
    // ready, or nearly, when the world first needs them. The world takes that shape only if
    // the mesh and the scale are still the ones it was built for; else it builds anew.
    void PrepareShapeInBackground();

    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool canMove() const override { return convex_; }
    bool costlyToBuild() const override { return !convex_ && usable(); }

    // Registration glue: vertices as a flat list of numbers.
    std::vector<float> vertexData() const;
    void setVertexData(std::vector<float> flat);
    std::vector<int> triangleData() const { return mesh_->triangles; }
    void setTriangleData(std::vector<int> indices);

private:
    struct MeshData;
    struct Arrays {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
    };
    void setArrays(std::vector<Vector3> vertices, std::vector<int> triangles);
    // The concave shape of usable arrays; reads nothing of the collider (runs on any thread).
    static std::unique_ptr<btCollisionShape> BuildConcave(const std::shared_ptr<const Arrays>& mesh, const Vector3& scale);
    bool usable() const;  // three vertices or more, every index one of them
    // Never edited in place: an unscaled concave shape reads these very arrays (no copy of
    // its own) and keeps the ones it was built from alive until it goes.
    std::shared_ptr<const Arrays> mesh_ = std::make_shared<const Arrays>();
    bool convex_ = false;
    // Bullet's concave mesh keeps pointers into its index/vertex arrays.
    mutable std::shared_ptr<MeshData> built_;
    // PrepareShapeInBackground's shape and the arrays it was built from (taken by the next
    // BuildShape, which may be on another thread than the one that started it).
    mutable std::future<std::unique_ptr<btCollisionShape>> background_;
    mutable std::shared_ptr<const Arrays> backgroundFor_;
};

}  // namespace talon
