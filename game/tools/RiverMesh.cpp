/*
 * Builds the ribbon in two stages that share the list of sections. getPfromNP walks the
 * centre-line samples and gives each a left edge, a right edge and a colour; makeMesh then joins
 * neighbouring sections into quads through calculatePlane and finishes with RecalculateNormals.
 * Both stages must get the same segment value, since it tells which samples are control points and
 * how fast the texture advances. The functions keep no state of their own: results go into the
 * caller's lists.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h; the island's rivers are built here)
#include "game/tools/RiverMesh.h"

#include <algorithm>
#include <cmath>

using talon::Color;
using talon::Vector2;
using talon::Vector3;

namespace {

float SmoothStepTo(float a, float b, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return a + (b - a) * (x * x * (3.0f - 2.0f * x));
}

Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Color& ColorAt(const std::vector<Color>& list, size_t index) {
    // Static, because the function returns a reference that must outlive the call.
    static const Color white = Color::white;
    return index < list.size() ? list[index] : white;
}

}  // namespace

Vector3 RiverMeshGenerator::Cpoint(const Vector3& A, const Vector3& B, float D) {
    const Vector3 d = B - A;
    // cross(d, up) = (-d.z, 0, d.x) for up = (0, 1, 0).
    const float sx = -d.z;
    const float sz = d.x;
    const float len = std::sqrt(sx * sx + sz * sz);
    // Written as a negated test so that a NaN length also returns A instead of spreading into the
    // mesh. For A at the origin and B at (0, 0, 1), a positive D moves the point towards negative
    // x.
    if (!(len > 0.0f)) return A;
    return {A.x + sx / len * D, A.y, A.z + sz / len * D};
}

void RiverMeshGenerator::getPfromNP(const std::vector<Vector3>& np, const std::vector<RiverControl>& controls,
                                    int segment, float MeshWidth, std::vector<Point>& P,
                                    std::vector<Color>& tempcolors) {
    // Leaves P and tempcolors as they were; they are cleared only once there is something to
    // build.
    if (np.empty() || controls.empty()) return;
    P.clear();
    tempcolors.clear();
    const int s = std::max(segment, 1);
    const size_t count = np.size();
    // A single sample has no direction, so it is paired with itself and both edges fall on the
    // centre.
    const Vector3& second = count > 1 ? np[1] : np[0];

    float h = controls[0].width + MeshWidth;
    P.push_back({np[0], Cpoint(np[0], second, h), Cpoint(np[0], second, -h)});
    tempcolors.push_back(controls[0].color);

    // a is the control point at the end of the current span, q the number of in-between samples
    // already made in that span.
    size_t a = 1;
    int q = 0;
    for (size_t k = 1; k + 1 < count; ++k) {
        if (a >= controls.size()) return;  // more spans in the samples than control points
        if (k % static_cast<size_t>(s) != 0) {
            // With s = 4 the three in-between samples get f = 0.25, 0.5 and 0.75. Colour follows f
            // directly, while the width is eased: at f = 0.25 it has covered only about 0.16 of
            // its change.
            const float f = static_cast<float>(q + 1) / static_cast<float>(s);
            tempcolors.push_back(Blend(controls[a - 1].color, controls[a].color, f));
            h = SmoothStepTo(controls[a - 1].width, controls[a].width, f) + MeshWidth;
            ++q;
        } else {
            tempcolors.push_back(controls[a].color);
            ++a;
            q = 0;
        }
        P.push_back({np[k], Cpoint(np[k], np[k + 1], h), Cpoint(np[k], np[k + 1], -h)});
    }
    if (count < 2) return;
    // The last section looks back along the river, so its sides swap to stay on the same banks.
    const Vector3& last = np[count - 1];
    const Vector3& previous = np[count - 2];
    tempcolors.push_back(controls.back().color);
    P.push_back({last, Cpoint(last, previous, -h), Cpoint(last, previous, h)});
}

void RiverMeshGenerator::calculatePlane(const Point& A, const Point& B, int i, bool first, int segment,
                                        const std::vector<Color>& tempcolors, RiverMeshData& mesh) {
    const float s = static_cast<float>(std::max(segment, 1));
    // Sections add two vertices each, so vertex index i belongs to section i / 2.
    const size_t section = static_cast<size_t>(i / 2);
    // The first quad brings all four corners and expects an empty mesh. Later quads add only B's
    // two and reuse the pair the previous call left at i and i + 1, so calls must run in section
    // order.
    if (first) {
        mesh.verts.insert(mesh.verts.end(), {A.c1, A.c2, B.c1, B.c2});
        mesh.uvs.insert(mesh.uvs.end(), {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f / s, 0.0f),
                                         Vector2(1.0f / s, 1.0f)});
        mesh.colors.insert(mesh.colors.end(),
                           {ColorAt(tempcolors, 0), ColorAt(tempcolors, 0), ColorAt(tempcolors, 1), ColorAt(tempcolors, 1)});
    } else {
        // u keeps growing along the river: with segment 2 the sections stand at 0, 0.5, 1, 1.5 and
        // so on, a whole number at each control point.
        const float u = static_cast<float>(section + 1) / s;
        mesh.verts.insert(mesh.verts.end(), {B.c1, B.c2});
        mesh.uvs.insert(mesh.uvs.end(), {Vector2(u, 0.0f), Vector2(u, 1.0f)});
        mesh.colors.insert(mesh.colors.end(), {ColorAt(tempcolors, section + 1), ColorAt(tempcolors, section + 1)});
    }
    const auto base = static_cast<uint32_t>(i);
    // Both triangles wind the same way, which turns their normals up when c1 is the left edge.
    // Swapping two indices would flip the face.
    mesh.tris.insert(mesh.tris.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

void RiverMeshGenerator::makeMesh(const std::vector<Point>& P, const std::vector<Color>& tempcolors, int segment,
                                  RiverMeshData& mesh) {
    mesh = RiverMeshData{};
    // Fewer than two sections give an empty mesh; n sections give 2n vertices and 6(n - 1)
    // indices.
    for (size_t k = 0; k + 1 < P.size(); ++k) {
        calculatePlane(P[k], P[k + 1], static_cast<int>(2 * k), k == 0, segment, tempcolors, mesh);
    }
    RecalculateNormals(mesh);
}

void RiverMeshGenerator::RecalculateNormals(RiverMeshData& mesh) {
    mesh.normals.assign(mesh.verts.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < mesh.tris.size(); t += 3) {
        const uint32_t a = mesh.tris[t], b = mesh.tris[t + 1], c = mesh.tris[t + 2];
        if (a >= mesh.verts.size() || b >= mesh.verts.size() || c >= mesh.verts.size()) continue;
        const Vector3 e1 = mesh.verts[b] - mesh.verts[a];
        const Vector3 e2 = mesh.verts[c] - mesh.verts[a];
        // Left at its raw length, twice the triangle's area; that is what weights large triangles
        // more in the sums below.
        const Vector3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        mesh.normals[a] += n;
        mesh.normals[b] += n;
        mesh.normals[c] += n;
    }
    for (Vector3& n : mesh.normals) {
        const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A vertex with only collapsed triangles, or none, has a zero sum and gets straight up
        // instead of a division by zero.
        n = len > 0.0f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    }
}
