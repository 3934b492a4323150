// The river centre line: sample counts, where the curve and the polyline pass, the blend,
// and binomials and Bezier weights that hold up for long control chains.
#include <gtest/gtest.h>

#include <cmath>

#include "game/tools/CubicSpline.h"

namespace {

using talon::Vector3;

// Points 10 apart along x with z alternating between 0 and 8, so five controls have z values 0, 8,
// 0, 8, 0.
std::vector<Vector3> Zigzag(int n) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) p.push_back({10.0f * i, 0.0f, (i % 2) ? 8.0f : 0.0f});
    return p;
}

// The tolerance is relative, so where the expected value is 0 (k above n, or a negative argument)
// it is zero too and the answer must be exactly 0.
TEST(CubicSpline, BinomialsAreExactWhereTheyFitAndNeverWrap) {
    struct Case {
        int64_t n, k;
        double value;
    } cases[] = {
        {5, 2, 10.0}, {0, 0, 1.0}, {7, 7, 1.0}, {7, 0, 1.0}, {3, 5, 0.0}, {4, -1, 0.0}, {-2, 1, 0.0},
        {30, 15, 155117520.0},
        {60, 30, 118264581564861424.0},
        {67, 33, 14226520737620288370.0},  // the largest middle binomial that fits 64 bits
        {68, 34, 28453041475240576740.0},  // past 64 bits: floating, not wrapped
        {100, 50, 1.0089134454556419e29},
    };
    for (const Case& c : cases) {
        const double got = CubicSpline::BinomCoefficient(c.n, c.k);
        EXPECT_NEAR(got, c.value, c.value * 1e-15) << c.n << " over " << c.k;
    }
    // The value is about 2.7e299, close to the top of the double range, so the ratio to the
    // expected value is compared with 1.
    EXPECT_NEAR(CubicSpline::BinomCoefficient(1000, 500) / 2.702882409454366e299, 1.0, 1e-12);
    for (int64_t k = 0; k <= 1000; k += 50) EXPECT_GT(CubicSpline::BinomCoefficient(1000, k), 0.0) << k;
}

TEST(CubicSpline, LongControlChainsKeepTheCurveOnItsPoints) {
    // Points on a straight line: every curve point lies on it too, whatever the count.
    for (int n : {2, 3, 20, 70, 200, 1500}) {
        std::vector<Vector3> line;
        for (int i = 0; i < n; ++i) line.push_back({static_cast<float>(i), 5.0f, 2.0f * i});
        for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            const Vector3 p = CubicSpline::QuadraticN(line, t);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << n << " at " << t;
            EXPECT_NEAR(p.x, t * (n - 1), 1e-3f * n) << n << " at " << t;
            EXPECT_NEAR(p.y, 5.0f, 1e-3f) << n << " at " << t;
            EXPECT_NEAR(p.z, 2.0f * p.x, 2e-3f * n) << n << " at " << t;
        }
    }
}

// The count is (controls - 1) * segment + 1, so 5 controls at segment 3 give 13. Segment 0 counts
// as 1, giving 4 for four controls, and 500 is held to 100, giving 201 for three. One control
// gives one sample and none gives none.
TEST(CubicSpline, SampleCountsFollowTheSegment) {
    struct Case {
        int controls, segment;
        size_t samples;
    } cases[] = {{2, 1, 2}, {2, 4, 5}, {5, 3, 13}, {4, 0, 4}, {3, 500, 201}, {1, 4, 1}, {0, 4, 0}};
    for (const Case& c : cases) {
        CubicSpline spline(Zigzag(c.controls), c.segment, 0.5f);
        EXPECT_EQ(spline.GetCubicPoints().size(), c.samples) << c.controls << " controls, segment " << c.segment;
        EXPECT_EQ(spline.GetLinearPoints().size(), c.samples) << c.controls << " controls, segment " << c.segment;
        EXPECT_EQ(spline.GetBazierPoints(0.5f).size(), c.samples);
    }
}

TEST(CubicSpline, PolylinePassesEveryControlPointTheCurveOnlyTheEnds) {
    const auto controls = Zigzag(5);
    CubicSpline spline(controls, 4, 0.5f);
    const auto& linear = spline.GetLinearPoints();
    // With segment 4, control j sits at sample 4 * j of the polyline.
    for (size_t j = 0; j < controls.size(); ++j) {
        EXPECT_FLOAT_EQ(linear[4 * j].x, controls[j].x);
        EXPECT_FLOAT_EQ(linear[4 * j].z, controls[j].z);
    }
    const auto& curve = spline.GetCubicPoints();
    EXPECT_EQ(curve.front(), controls.front());
    EXPECT_EQ(curve.back(), controls.back());
    // At t = 0.25 a Bezier over these z values gives 3.75, well short of the 8 at control 1.
    EXPECT_GT(std::fabs(curve[4].z - controls[1].z), 1.0f) << "the curve does not reach the inner points";
    // The blend: smoothness 1 is the curve, 0 the polyline, between lies between.
    const auto bezier = spline.GetBazierPoints(1.0f);
    const auto poly = spline.GetBazierPoints(0.0f);
    const auto half = spline.GetBazierPoints(0.5f);
    for (size_t k = 0; k < curve.size(); ++k) {
        EXPECT_NEAR(bezier[k].z, curve[k].z, 1e-5f);
        EXPECT_NEAR(poly[k].z, linear[k].z, 1e-5f);
        // Either line may be the higher one at a given sample, hence min and max; the small margin
        // allows for float rounding.
        EXPECT_GE(half[k].z, std::min(curve[k].z, linear[k].z) - 1e-5f);
        EXPECT_LE(half[k].z, std::max(curve[k].z, linear[k].z) + 1e-5f);
    }
}

// Fractions outside 0 to 1 must give an end point and not run on past it: 2 gives b, where an
// unclamped blend would give (20, 40, 60).
TEST(CubicSpline, LinearClampsItsFraction) {
    const Vector3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_EQ(CubicSpline::Linear(a, b, -1.0f), a);
    EXPECT_EQ(CubicSpline::Linear(a, b, 2.0f), b);
    EXPECT_EQ(CubicSpline::Linear(a, b, 0.5f), Vector3(5, 10, 15));
}

}  // namespace
