/*
 * Edits the CPU-side arrays of a mesh and raises a version number when their contents change. The
 * arrays are public, so code that writes them directly has to finish with MarkChanged, which
 * checks the indices before it raises the version. RecalculateBounds leaves the version as it is,
 * because the box is kept apart from the vertex data.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace talon {
namespace {
uint64_t nextMeshId() {
    // Atomic, so meshes made on different threads still get different ids; counting starts at 1.
    static std::atomic<uint64_t> counter{1};
    return counter++;
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}
Mesh::Mesh(std::string n) : name(std::move(n)), id_(nextMeshId()) {}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = Bounds{};
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise seen from the front, as in the engine's left-handed convention.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product's length is twice the triangle's area, so large faces weigh more in
        // the shared normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex with no usable face, or whose faces cancel out, gets the up vector instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    bounds_ = Bounds{};
    for (const auto& v : vertices) bounds_.Encapsulate(v);
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3) return false;
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return false;
    return true;
}

void Mesh::MarkChanged() {
    if (!IsValid()) {
        // Drawing out-of-range indices would read past the GPU buffers: drop the triangles.
        Log::Warning("mesh \"" + name + "\": triangle indices out of range; triangles dropped");
        triangles.clear();
    }
    ++version_;
}

void Mesh::Append(const Mesh& other, const Matrix4& transform, const Color& tint) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // multiplies a normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool hadColors = !colors.empty() || !other.colors.empty() || !(tint == Color::white);
    // Colours are either absent or one per vertex, so earlier vertices are filled with white
    // before coloured ones follow.
    if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::white);
    if (normals.size() < vertices.size()) normals.resize(vertices.size(), Vector3(0, 1, 0));
    if (uv.size() < vertices.size()) uv.resize(vertices.size(), Vector2(0.0f));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vector3(transform * Vector4(other.vertices[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i]) : Vector3(0, 1, 0));
        uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0.0f));
        if (hadColors) colors.push_back((i < other.colors.size() ? other.colors[i] : Color::white) * tint);
    }
    // Indices move past the vertices already here: with 8 present, index 2 becomes 10.
    for (uint32_t t : other.triangles) triangles.push_back(base + t);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetColor(const Color& c) {
    colors.assign(vertices.size(), c);
    ++version_;
}

}  // namespace talon
