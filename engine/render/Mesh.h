// Meshes built at run time: positions, normals, texture coordinates, vertex colours and
// triangles. The backend keeps a GPU copy and refreshes it whenever `version` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace talon {

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    std::string name;
    // Rewritten often (particles, text, rivers): the backend uses a streaming buffer.
    bool dynamic = false;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;       // empty: white
    std::vector<uint32_t> triangles; // three indices a triangle

    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    // Call after editing the arrays directly; checks them and bumps the version.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    size_t triangleCount() const { return triangles.size() / 3; }
    // Every index in range and the count a multiple of three.
    bool IsValid() const;

    // Appends another mesh under a transform (for building models from parts).
    void Append(const Mesh& other, const Matrix4& transform, const Color& tint = Color::white);
    // Fills `colors` with one colour.
    void SetColor(const Color& c);

private:
    uint64_t id_;
    uint64_t version_ = 1;
    Bounds bounds_;
};

}  // namespace talon
