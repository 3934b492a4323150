/*
 * Builds small flat-shaded solids in code and hands out shared references to them. Each maker
 * passes corner points to Face, which writes separate vertices for every face so that normals are
 * not blended across edges, and then Finished completes the mesh. Rocks and blobs start from
 * Icosphere triangles whose corners Jittered moves by a fixed hash, so a given variant comes out
 * the same on every run. The meshes live in function-local statics, built on the first call that
 * needs them.
 */
#include "game/world/PropShapes.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/Primitives.h"

using talon::Mesh;
using talon::Vector3;

namespace {

// One flat face; its normal points away from `inside` (a point within the solid).
void Face(Mesh& m, std::initializer_list<Vector3> corners, const Vector3& inside) {
    // Taken before the corners are appended, so the indices below point at this face's own
    // vertices.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    std::vector<Vector3> v(corners);
    // The first three corners set the normal for the whole face, so a face with more corners has
    // to be flat.
    Vector3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
    const float len = glm::length(n);
    // Corners in a line have no normal; the face is dropped before the division.
    if (len <= 0.0f) return;
    n /= len;
    // Only the normal is turned. The corner order stays as given, so callers may list corners
    // either way round, and winding and normal can disagree until Finished runs.
    if (glm::dot(n, v[0] - inside) < 0.0f) n = -n;
    for (const Vector3& p : v) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    // A fan from the first corner: four corners give 0-1-2 and 0-2-3. This needs a convex outline
    // with its corners in order.
    for (uint32_t i = 1; i + 1 < v.size(); ++i) m.triangles.insert(m.triangles.end(), {base, base + i, base + i + 1});
}

Mesh Finished(Mesh m) {
    talon::OrientTriangles(m);
    m.RecalculateBounds();
    return m;
}

uint32_t Mix(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps on overflow, so the same inputs give the same hash everywhere.
    // Swapping a and b generally changes the result.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
// Uses the low 16 bits; both 0 and 1 can be returned.
float Unit(uint32_t a, uint32_t b) { return static_cast<float>(Mix(a, b) & 0xffff) / 65535.0f; }

// The twenty faces of an icosahedron on the unit sphere, optionally split once into four.
std::vector<std::array<Vector3, 3>> Icosphere(bool split) {
    // The golden ratio: with it, the twelve points below are the corners of three crossed
    // rectangles and all edges come out equal.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::array<Vector3, 12> p = {Vector3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t},       {0, 1, -t}, {t, 0, -1}, {t, 0, 1},   {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& v : p) v = glm::normalize(v);
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::vector<std::array<Vector3, 3>> out;
    for (const auto& f : faces) {
        const Vector3 a = p[f[0]], b = p[f[1]], c = p[f[2]];
        if (!split) {
            out.push_back({a, b, c});
            continue;
        }
        // Edge midpoints are pushed out onto the sphere, turning 20 faces into 80. Two faces
        // sharing an edge compute the same midpoint, so no gap opens.
        const Vector3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
        out.push_back({a, ab, ca});
        out.push_back({b, bc, ab});
        out.push_back({c, ca, bc});
        out.push_back({ab, bc, ca});
    }
    return out;
}

// Each corner pushed in or out by a hash of where it is, so that shared corners move together
// and the faces stay closed.
Vector3 Jittered(const Vector3& v, uint32_t seed, float amount) {
    // Coordinates are rounded to thousandths, so tiny float differences rarely change the hash.
    // The offset keeps the value positive: -1 becomes -1000 + 100000 = 99000.
    const auto key = [](float f) { return static_cast<uint32_t>(static_cast<int>(std::lround(f * 1000.0f)) + 100000); };
    const uint32_t h = Mix(Mix(key(v.x), key(v.y)), key(v.z) ^ seed);
    // The hash value from 0 to 1 becomes -1 to 1, so an amount of 0.28 scales the corner by 0.72
    // to 1.28.
    return v * (1.0f + amount * (Unit(h, 1) * 2.0f - 1.0f));
}

Mesh MakeRock(uint32_t variant) {
    Mesh m("rock");
    const float squash = 0.55f + 0.12f * static_cast<float>(variant % 3);
    const float stretch = 1.0f + 0.2f * static_cast<float>(variant % 2);
    // Variants 0 and 1 keep the 20 large facets; 2 and 3 use the 80 smaller ones.
    for (const auto& f : Icosphere(variant >= 2)) {
        std::array<Vector3, 3> c;
        for (int i = 0; i < 3; ++i) {
            Vector3 v = Jittered(f[static_cast<size_t>(i)], 31u + variant, 0.28f);
            v.x *= 0.5f * stretch;
            v.z *= 0.5f;
            // Flat underneath, where it sits in the ground.
            v.y = std::max(v.y, -0.35f) * squash;
            // Raises the clamped underside to y = 0: for variant 0 it lies at -0.35 * 0.55 =
            // -0.1925 and is lifted by 0.1925.
            c[static_cast<size_t>(i)] = v + Vector3(0, 0.35f * squash, 0);
        }
        Face(m, {c[0], c[1], c[2]}, Vector3(0, 0.35f * squash, 0));
    }
    // Scale to the unit height the models expect.
    float top = 0.0f;
    for (const Vector3& v : m.vertices) top = std::max(top, v.y);
    // The lower limit keeps the division away from zero.
    for (Vector3& v : m.vertices) v.y /= std::max(top, 0.01f);
    return Finished(std::move(m));
}

Mesh MakeBlob(uint32_t variant) {
    Mesh m("blob");
    for (const auto& f : Icosphere(true)) {
        std::array<Vector3, 3> c;
        // Corners end up 0.44 to 0.56 from the origin, which is the middle of the ball and not its
        // base.
        for (int i = 0; i < 3; ++i) c[static_cast<size_t>(i)] = 0.5f * Jittered(f[static_cast<size_t>(i)], 101u + variant, 0.12f);
        Face(m, {c[0], c[1], c[2]}, Vector3(0));
    }
    return Finished(std::move(m));
}

}  // namespace

const Mesh& PropShapes::Wedge() {
    static const Mesh wedge = [] {
        Mesh m("wedge");
        const Vector3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f}, e{0.5f, 1, 0.5f}, f{-0.5f, 1, 0.5f};
        // At z = 0.2 the slope is 0.7 high, so a point at 0.3 is within the solid and every normal
        // turns outward.
        const Vector3 inside{0, 0.3f, 0.2f};
        Face(m, {a, f, e, b}, inside);  // the slope
        Face(m, {d, c, e, f}, inside);  // the high end
        Face(m, {a, b, c, d}, inside);  // underneath
        Face(m, {a, d, f}, inside);     // sides
        Face(m, {b, e, c}, inside);
        return Finished(std::move(m));
    }();
    return wedge;
}

const Mesh& PropShapes::Gable() {
    static const Mesh gable = [] {
        Mesh m("gable");
        // Half the plate's thickness. The reference point lies between the two triangles, so one
        // faces +z and the other -z; the rim is left open.
        const float t = 0.02f;
        const Vector3 a{-0.5f, 0, 0}, b{0.5f, 0, 0}, c{0, 1, 0};
        Face(m, {a + Vector3(0, 0, t), b + Vector3(0, 0, t), c + Vector3(0, 0, t)}, Vector3(0, 0.3f, 0));
        Face(m, {a - Vector3(0, 0, t), b - Vector3(0, 0, t), c - Vector3(0, 0, t)}, Vector3(0, 0.3f, 0));
        return Finished(std::move(m));
    }();
    return gable;
}

const Mesh& PropShapes::Pyramid() {
    static const Mesh pyramid = [] {
        Mesh m("pyramid");
        const Vector3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f}, top{0, 1, 0};
        const Vector3 inside{0, 0.25f, 0};
        Face(m, {a, b, top}, inside);
        Face(m, {b, c, top}, inside);
        Face(m, {c, d, top}, inside);
        Face(m, {d, a, top}, inside);
        Face(m, {a, b, c, d}, inside);
        return Finished(std::move(m));
    }();
    return pyramid;
}

const Mesh& PropShapes::HipRoof() {
    static const Mesh roof = [] {
        Mesh m("hip roof");
        const Vector3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
        // Both ridge ends keep x = 0, which makes the four-cornered long slopes flat, as Face
        // needs.
        const Vector3 r0{0, 1, -0.1f}, r1{0, 1, 0.1f};
        const Vector3 inside{0, 0.3f, 0};
        Face(m, {a, b, r0}, inside);      // the hipped ends
        Face(m, {c, d, r1}, inside);
        Face(m, {b, c, r1, r0}, inside);  // the long slopes
        Face(m, {d, a, r0, r1}, inside);
        Face(m, {a, b, c, d}, inside);
        return Finished(std::move(m));
    }();
    return roof;
}

const Mesh& PropShapes::Vault() {
    static const Mesh vault = [] {
        Mesh m("vault");
        constexpr int kSegments = 10;
        const float pi = 3.14159265f;
        const Vector3 inside{0, 0.2f, 0};
        for (int i = 0; i < kSegments; ++i) {
            // Ten steps of 18 degrees run from x = 0.5 over the top to x = -0.5. No face closes
            // the underside.
            const float a0 = pi * static_cast<float>(i) / kSegments, a1 = pi * static_cast<float>(i + 1) / kSegments;
            const Vector3 p0{0.5f * std::cos(a0), 0.5f * std::sin(a0), 0}, p1{0.5f * std::cos(a1), 0.5f * std::sin(a1), 0};
            const Vector3 z{0, 0, 0.5f};
            Face(m, {p0 - z, p1 - z, p1 + z, p0 + z}, Vector3(0, 0, 0));
            // The reference point is moved to z = -1, behind this end, so its normal faces +z; the
            // other end mirrors it.
            Face(m, {p0 + z, p1 + z, z}, inside - Vector3(0, 0, 1));   // the ends
            Face(m, {p0 - z, p1 - z, -z}, inside + Vector3(0, 0, 1));
        }
        return Finished(std::move(m));
    }();
    return vault;
}

const Mesh& PropShapes::Rock(uint32_t variant) {
    // The first request builds all four rocks. Larger variants wrap round: 5 gives rock 1.
    static const std::array<Mesh, kRockVariants> rocks = {MakeRock(0), MakeRock(1), MakeRock(2), MakeRock(3)};
    return rocks[variant % kRockVariants];
}

const Mesh& PropShapes::Blob(uint32_t variant) {
    static const std::array<Mesh, kBlobVariants> blobs = {MakeBlob(0), MakeBlob(1), MakeBlob(2)};
    return blobs[variant % kBlobVariants];
}
