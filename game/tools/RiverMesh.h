// Turns a river's centre line into its surface ribbon: one cross-section per sample with
// the half-width and colour blended between control points, then two triangles per pair
// of sections, the texture running once along each control span and once across.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

// One cross-section of the finished ribbon: centre and left and right edge.
struct Point {
    talon::Vector3 p{0.0f};
    talon::Vector3 c1{0.0f};
    talon::Vector3 c2{0.0f};
};

// What a control point gives the ribbon: its half-width (the mean of its object's scale)
// and its colour (its CurvePoint's).
struct RiverControl {
    float width = 1.0f;
    talon::Color color = talon::Color::white;
};

struct RiverMeshData {
    std::vector<talon::Vector3> verts;
    std::vector<uint32_t> tris;
    std::vector<talon::Vector2> uvs;
    std::vector<talon::Color> colors;
    std::vector<talon::Vector3> normals;
    bool empty() const { return verts.empty(); }
};

class RiverMeshGenerator {
public:
    // A + side * D, side the horizontal unit vector square to B - A (cross with up). When A
    // and B coincide (or B is straight above A) there is no side: A itself.
    static talon::Vector3 Cpoint(const talon::Vector3& A, const talon::Vector3& B, float D);

    // Cross-sections of the samples `np` (segment samples per control span); `tempcolors`
    // gets one colour per section. Stops early, keeping what it made, when the samples run
    // past the control list.
    static void getPfromNP(const std::vector<talon::Vector3>& np, const std::vector<RiverControl>& controls,
                           int segment, float MeshWidth, std::vector<Point>& P, std::vector<talon::Color>& tempcolors);

    // The ribbon over consecutive sections; normals recalculated from the triangles.
    static void makeMesh(const std::vector<Point>& P, const std::vector<talon::Color>& tempcolors, int segment,
                         RiverMeshData& mesh);

    // Adds the quad between sections A and B; `i` is the index of A's first vertex.
    static void calculatePlane(const Point& A, const Point& B, int i, bool first, int segment,
                               const std::vector<talon::Color>& tempcolors, RiverMeshData& mesh);

    // Area-weighted vertex normals of a triangle list, pointing up for a ribbon laid as here.
    static void RecalculateNormals(RiverMeshData& mesh);
};
