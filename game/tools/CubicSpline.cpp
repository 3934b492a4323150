#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h; the island's rivers are sampled here)
#include "game/tools/CubicSpline.h"

#include <algorithm>
#include <cmath>

using talon::Vector3;

CubicSpline::CubicSpline(std::vector<Vector3> controls, int segment_, float smoothness_, bool isLocal_)
    : segment(segment_), smoothness(smoothness_), isLocal(isLocal_), cp(std::move(controls)) {}

int CubicSpline::clampedSegment() const { return std::clamp(segment, 1, 100); }

const std::vector<Vector3>& CubicSpline::GetCubicPoints() {
    np.clear();
    const size_t n = cp.size();
    if (n < 2) {
        np = cp;
        return np;
    }
    const int s = clampedSegment();
    const int spans = static_cast<int>(n) - 1;
    np.push_back(cp.front());
    for (int k = 1; k < spans * s; ++k) {
        np.push_back(QuadraticN(cp, static_cast<float>(k) / static_cast<float>(s * spans)));
    }
    np.push_back(cp.back());
    return np;
}

const std::vector<Vector3>& CubicSpline::GetLinearPoints() {
    lp.clear();
    const size_t n = cp.size();
    if (n < 2) {
        lp = cp;
        return lp;
    }
    const int s = clampedSegment();
    lp.push_back(cp.front());
    for (size_t j = 0; j + 1 < n; ++j) {
        for (int i = 0; i < s; ++i) {
            if (j == 0 && i == 0) continue;
            lp.push_back(Linear(cp[j], cp[j + 1], static_cast<float>(i) / static_cast<float>(s)));
        }
    }
    lp.push_back(cp.back());
    return lp;
}

namespace {

float SmoothStepTo(float a, float b, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return a + (b - a) * (x * x * (3.0f - 2.0f * x));
}

// t^e by repeated squaring: the same operations everywhere, unlike a library pow.
double PowInt(double base, int64_t e) {
    double result = 1.0;
    while (e > 0) {
        if (e & 1) result *= base;
        base *= base;
        e >>= 1;
    }
    return result;
}

// De Casteljau: slower (quadratic in the count) but never overflows, for the degrees whose
// Bernstein weights leave the double range.
Vector3 DeCasteljau(std::vector<Vector3> p, float t) {
    for (size_t level = p.size(); level > 1; --level) {
        for (size_t i = 0; i + 1 < level; ++i) p[i] = p[i] * (1.0f - t) + p[i + 1] * t;
    }
    return p.front();
}

}  // namespace

const std::vector<Vector3>& CubicSpline::GetBazierPoints(float smoothnessValue) {
    GetLinearPoints();
    GetCubicPoints();
    bp.clear();
    const float x = 1.0f - smoothnessValue;
    for (size_t k = 0; k < np.size() && k < lp.size(); ++k) {
        bp.push_back({SmoothStepTo(np[k].x, lp[k].x, x), SmoothStepTo(np[k].y, lp[k].y, x),
                      SmoothStepTo(np[k].z, lp[k].z, x)});
    }
    return bp;
}

Vector3 CubicSpline::Linear(const Vector3& p0, const Vector3& p1, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return p0 * (1.0f - t) + p1 * t;
}

Vector3 CubicSpline::QuadraticN(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return Vector3(0.0f);
    const int64_t m = static_cast<int64_t>(points.size()) - 1;
    // Past about a thousand points the binomials and powers leave the double range.
    if (m > 1000) return DeCasteljau(points, t);
    double x = 0.0, y = 0.0, z = 0.0;
    for (int64_t i = 0; i <= m; ++i) {
        const double w = BinomCoefficient(m, i) * PowInt(1.0 - static_cast<double>(t), m - i) *
                         PowInt(static_cast<double>(t), i);
        x += w * points[static_cast<size_t>(i)].x;
        y += w * points[static_cast<size_t>(i)].y;
        z += w * points[static_cast<size_t>(i)].z;
    }
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

double CubicSpline::BinomCoefficient(int64_t n, int64_t k) {
    if (k < 0 || n < 0 || k > n) return 0.0;
    if (k == n || k == 0) return 1.0;
    k = std::min(k, n - k);
    // Exact: every partial product r * (n - k + i) / i is itself a binomial, so r stays
    // integral; the 128-bit intermediate cannot overflow while r fits 64 bits.
    unsigned __int128 r = 1;
    int64_t i = 1;
    for (; i <= k; ++i) {
        r = r * static_cast<unsigned __int128>(n - k + i) / static_cast<unsigned __int128>(i);
        if (r > UINT64_MAX) break;
    }
    if (i > k) return static_cast<double>(static_cast<uint64_t>(r));
    double value = static_cast<double>(r);
    for (++i; i <= k; ++i) value = value * static_cast<double>(n - k + i) / static_cast<double>(i);
    return value;
}
