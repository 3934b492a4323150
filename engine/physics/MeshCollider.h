// A collider from a triangle list: convex hulls can move with a body; concave meshes are
// scenery (roads, bridges, buildings) or triggers.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace talon {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Vertices in the object's space; three indices a triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void setConvex(bool value);

    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool canMove() const override { return convex_; }

    // Registration glue: vertices as a flat list of numbers.
    std::vector<float> vertexData() const;
    void setVertexData(std::vector<float> flat);
    std::vector<int> triangleData() const { return triangles_; }
    void setTriangleData(std::vector<int> indices);

private:
    struct MeshData;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
    // Bullet's concave mesh keeps pointers into its index/vertex arrays.
    mutable std::shared_ptr<MeshData> built_;
};

}  // namespace talon
