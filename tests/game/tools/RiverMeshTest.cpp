// River cross-sections and the ribbon mesh: widths and colours blended between control
// points, edges square to the flow, and the texture and triangle layout.
#include <gtest/gtest.h>

#include <cmath>

#include "game/tools/CubicSpline.h"
#include "game/tools/RiverMesh.h"

namespace {

using talon::Color;
using talon::Vector3;

// The result is a moved sideways by d, measured in the horizontal plane, with positive d to the
// left of the flow from a to b. Height comes from a alone: the eastward case climbs by 3 but stays
// at 0. Without any horizontal flow there is no side to move to, so a comes back instead of a
// division by zero.
TEST(RiverMesh, EdgeOffsetIsSquareToTheFlowAndZeroWithoutOne) {
    struct Case {
        const char* what;
        Vector3 a, b;
        float d;
        Vector3 expected;
    } cases[] = {
        {"flowing north, left bank", {0, 1, 0}, {0, 1, 10}, 2, {-2, 1, 0}},
        {"flowing north, right bank", {0, 1, 0}, {0, 1, 10}, -2, {2, 1, 0}},
        {"flowing east", {5, 0, 5}, {9, 3, 5}, 1, {5, 0, 6}},
        {"coincident samples", {3, 2, 1}, {3, 2, 1}, 4, {3, 2, 1}},
        {"straight up", {3, 2, 1}, {3, 9, 1}, 4, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        const Vector3 p = RiverMeshGenerator::Cpoint(c.a, c.b, c.d);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << c.what;
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.what;
    }
}

// Samples 2 apart along z at x = 0, so the banks differ from the centre in x only.
std::vector<Vector3> Straight(size_t n) {
    std::vector<Vector3> np;
    for (size_t k = 0; k < n; ++k) np.push_back({0.0f, 0.0f, 2.0f * k});
    return np;
}

// Measured from the centre to c1 in the horizontal plane, ignoring height.
float HalfWidth(const Point& p) { return std::hypot(p.c1.x - p.p.x, p.c1.z - p.p.z); }

TEST(RiverMesh, WidthsAndColoursBlendBetweenControlPoints) {
    const std::vector<RiverControl> controls = {{2.0f, Color::red}, {6.0f, Color::blue}, {6.0f, Color::green}};
    std::vector<Point> P;
    std::vector<Color> colours;
    // Nine samples are two spans of four plus the end. The fourth argument is added to every half
    // width, so the first section is 2 + 1 = 3.
    RiverMeshGenerator::getPfromNP(Straight(9), controls, 4, 1.0f, P, colours);
    ASSERT_EQ(P.size(), 9u);
    ASSERT_EQ(colours.size(), 9u);
    EXPECT_NEAR(HalfWidth(P[0]), 3.0f, 1e-5f);
    // At t = 0.25 the smooth step 3t² - 2t³ is 0.15625, so the half width is 2 + 4 * 0.15625 + 1 =
    // 3.625.
    EXPECT_NEAR(HalfWidth(P[1]), 2.0f + 4.0f * (3 * 0.0625f - 2 * 0.015625f) + 1.0f, 1e-5f) << "smooth step at a quarter";
    EXPECT_NEAR(HalfWidth(P[3]), 2.0f + 4.0f * (3 * 0.5625f - 2 * 0.421875f) + 1.0f, 1e-5f);
    // The width stays at the 6.375 of sample 3 and does not reach 7, while the colour at the same
    // sample is already the control's own blue.
    EXPECT_NEAR(HalfWidth(P[4]), HalfWidth(P[3]), 1e-5f) << "a control boundary keeps the last width";
    EXPECT_EQ(colours[4], Color::blue);
    EXPECT_EQ(colours[2], Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(colours.back(), Color::green);
    // The last section has no next sample to take a direction from, so its side is the one most
    // easily flipped.
    for (const Point& p : P) EXPECT_LT(p.c1.x, p.p.x) << "c1 on the same bank everywhere, the last section too";
}

// At segment 1 every sample is a control boundary, and a boundary repeats the width before it. So
// 3 + 0.5 carries through and the 8 and 1 never show.
TEST(RiverMesh, SegmentOneKeepsTheFirstWidthThroughout) {
    const std::vector<RiverControl> controls = {{3.0f, Color::white}, {8.0f, Color::white}, {1.0f, Color::white}};
    std::vector<Point> P;
    std::vector<Color> colours;
    RiverMeshGenerator::getPfromNP(Straight(3), controls, 1, 0.5f, P, colours);
    ASSERT_EQ(P.size(), 3u);
    for (const Point& p : P) EXPECT_NEAR(HalfWidth(p), 3.5f, 1e-5f);
}

TEST(RiverMesh, MoreSpansThanControlPointsEndTheSectionsEarly) {
    const std::vector<RiverControl> controls = {{1.0f, Color::white}, {1.0f, Color::white}};
    std::vector<Point> P;
    std::vector<Color> colours;
    // Nine samples at segment 2 make four spans, which need five controls. Two controls cover just
    // the first span, samples 0 to 2.
    RiverMeshGenerator::getPfromNP(Straight(9), controls, 2, 0.0f, P, colours);
    EXPECT_EQ(P.size(), 3u) << "the sections made before the list ran out remain";
    // No samples or no control points: the previous sections are left as they were.
    RiverMeshGenerator::getPfromNP({}, controls, 2, 0.0f, P, colours);
    EXPECT_EQ(P.size(), 3u);
}

TEST(RiverMesh, RibbonLayoutTextureAndNormals) {
    const std::vector<RiverControl> controls = {{1.0f, Color::white}, {1.0f, Color::white}, {1.0f, Color::white}};
    std::vector<Point> P;
    std::vector<Color> colours;
    RiverMeshGenerator::getPfromNP(Straight(5), controls, 2, 0.0f, P, colours);
    RiverMeshData mesh;
    // The segment must match the one given to getPfromNP, as it sets how far u moves per section.
    // Here u runs 0, 0.5, 1, 1.5, 2, passing 1 after one span.
    RiverMeshGenerator::makeMesh(P, colours, 2, mesh);
    ASSERT_EQ(mesh.verts.size(), 10u);
    ASSERT_EQ(mesh.uvs.size(), 10u);
    ASSERT_EQ(mesh.colors.size(), 10u);
    ASSERT_EQ(mesh.tris.size(), 4u * 6u);
    // Section k owns vertices 2k and 2k + 1, so five sections give ten vertices and four quads.
    // The two triangles of a quad share the edge from 1 to 2.
    const std::vector<uint32_t> firstQuad = {0, 2, 1, 1, 2, 3};
    EXPECT_EQ(std::vector<uint32_t>(mesh.tris.begin(), mesh.tris.begin() + 6), firstQuad);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(mesh.uvs[2 * k].x, 0.5f * k) << "u grows by 1/segment a section";
        EXPECT_FLOAT_EQ(mesh.uvs[2 * k].y, 0.0f);
        EXPECT_FLOAT_EQ(mesh.uvs[2 * k + 1].y, 1.0f);
    }
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(RiverMesh, TwoControlPointsOnTheCurveMakeAStraightRibbon) {
    CubicSpline spline({{0, 0, 0}, {0, 0, 30}}, 6, 1.0f);
    const auto& np = spline.GetCubicPoints();
    ASSERT_EQ(np.size(), 7u) << "segment + 1 sections";
    for (const Vector3& p : np) EXPECT_NEAR(p.x, 0.0f, 1e-6f);
}

}  // namespace
