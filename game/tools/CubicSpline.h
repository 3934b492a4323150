// The centre line of a river (or any ribbon): a blend between one Bezier curve through all
// control positions and the straight polyline between them, sampled `segment` times per span.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

class CubicSpline {
public:
    int segment = 2;          // samples per control-point span (clamped to 1..100 when sampling)
    float smoothness = 0.5f;  // 0 = polyline, 1 = Bezier curve
    bool isLocal = true;      // control positions taken as local (true) or world positions
    std::vector<talon::Vector3> cp;  // control positions
    std::vector<talon::Vector3> lp;  // polyline samples
    std::vector<talon::Vector3> np;  // Bezier samples
    std::vector<talon::Vector3> bp;  // blended samples

    CubicSpline() = default;
    CubicSpline(std::vector<talon::Vector3> controls, int segment, float smoothness, bool isLocal = true);

    void updateSmoothness(float value) { smoothness = value; }
    void updateSegment(int value) { segment = value; }
    void setControlPositions(std::vector<talon::Vector3> controls) { cp = std::move(controls); }

    // (n - 1) * segment + 1 samples at even curve parameters; fewer than two control
    // positions give them back unchanged (there is no span to sample).
    const std::vector<talon::Vector3>& GetCubicPoints();
    const std::vector<talon::Vector3>& GetLinearPoints();
    // Per coordinate SmoothStep(Bezier, polyline, 1 - smoothness).
    const std::vector<talon::Vector3>& GetBazierPoints(float smoothnessValue);

    // p0 (1 - t) + p1 t with t clamped to 0..1.
    static talon::Vector3 Linear(const talon::Vector3& p0, const talon::Vector3& p1, float t);
    // The Bezier curve of degree (count - 1) over `points` at t.
    static talon::Vector3 QuadraticN(const std::vector<talon::Vector3>& points, float t);
    // n over k: exact while it fits 64 bits (as a double, so exact below 2^53), the
    // floating product past that; 0 when k is outside 0..n. Never wraps around.
    static double BinomCoefficient(int64_t n, int64_t k);

private:
    int clampedSegment() const;
};
