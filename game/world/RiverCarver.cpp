#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// Rivers: the river tool lays each centre line and its widths; the surface follows the
// valley down (never uphill) to the sea or lake it ends in, and the bed is carved beneath.
#include <algorithm>
#include <cmath>

#include "game/tools/CubicSpline.h"
#include "game/tools/RiverMesh.h"
#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"

namespace islandgen {

namespace {

using talon::Vector3;

std::vector<Vector3> CentreLine(const RiverDesc& river) {
    std::vector<Vector3> controls;
    for (const RiverPointDesc& p : river.points) controls.push_back({p.at.x, 0.0f, p.at.z});
    CubicSpline spline(controls, river.segment, river.smoothness, false);
    // As the river tool picks: the pure polyline, the pure curve, or the blend between.
    if (river.smoothness <= 0.0f) return spline.GetLinearPoints();
    if (river.smoothness >= 1.0f) return spline.GetCubicPoints();
    return spline.GetBazierPoints(river.smoothness);
}

std::vector<RiverControl> Controls(const RiverDesc& river) {
    std::vector<RiverControl> out;
    for (const RiverPointDesc& p : river.points) out.push_back({p.halfWidth, p.color});
    return out;
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Water surface per sample: the ground less the bank height, never rising downstream, and
// not below the water the river flows into.
std::vector<float> SurfaceLevels(const Build& b, const RiverDesc& river, const std::vector<Vector3>& centre) {
    std::vector<float> level(centre.size());
    const Vector3& mouth = centre.back();
    const size_t mouthIndex = b.NearestIndex(mouth.x, mouth.z);
    const bool endsInWater = b.height.HeightAt(mouth.x, mouth.z) < b.waterLevel[mouthIndex];
    const float floorLevel = endsInWater ? b.waterLevel[mouthIndex] : -1e9f;
    float running = 1e9f;
    for (size_t k = 0; k < centre.size(); ++k) {
        running = std::min(running, b.height.HeightAt(centre[k].x, centre[k].z) - river.bankHeight);
        level[k] = std::max(running, floorLevel);
    }
    return level;
}

void CarveSegment(Build& b, const RiverDesc& river, const Vector3& a, const Vector3& c, float wa, float wc) {
    std::vector<float>& h = b.height.heights();
    constexpr float kBankSlope = 0.5f;
    const float reach = std::max(wa, wc) + 12.0f;
    b.ForBox(std::min(a.x, c.x) - reach, std::min(a.z, c.z) - reach, std::max(a.x, c.x) + reach, std::max(a.z, c.z) + reach,
             [&](int, int, float x, float z, size_t k) {
                 const geometry2d::SegmentHit hit = geometry2d::NearestOnSegment({a.x, a.z}, {c.x, c.z}, {x, z});
                 const float w = wa + (wc - wa) * hit.u;
                 const float surface = a.y + (c.y - a.y) * hit.u;
                 const float depth = std::min(river.depth, w * 0.4f);
                 const float t = hit.distance / w;
                 const float target = t < 1.0f ? surface - depth * (1.0f - t * t) : surface + (hit.distance - w) * kBankSlope;
                 h[k] = std::min(h[k], target);
                 if (t < 1.0f) b.waterLevel[k] = std::max(b.waterLevel[k], surface);
             });
}

}  // namespace

void CarveRivers(Build& b) {
    for (const RiverDesc& river : b.desc.rivers) {
        RiverInfo info;
        info.name = river.name;
        std::vector<Vector3> centre = CentreLine(river);
        const std::vector<RiverControl> controls = Controls(river);
        // The water's own widths: sections without the mesh's extra reach.
        std::vector<Point> waterSections;
        std::vector<talon::Color> colours;
        RiverMeshGenerator::getPfromNP(centre, controls, river.segment, 0.0f, waterSections, colours);
        centre.resize(std::min(centre.size(), waterSections.size()));
        if (centre.size() < 2) continue;
        const std::vector<float> level = SurfaceLevels(b, river, centre);
        for (size_t k = 0; k < centre.size(); ++k) {
            centre[k].y = level[k];
            info.halfWidth.push_back(HorizontalDistance(waterSections[k].p, waterSections[k].c1));
        }
        for (size_t k = 0; k + 1 < centre.size(); ++k)
            CarveSegment(b, river, centre[k], centre[k + 1], info.halfWidth[k], info.halfWidth[k + 1]);
        info.centre = centre;
        RiverMeshGenerator::getPfromNP(centre, controls, river.segment, river.meshWidth, info.sections, colours);
        RiverMeshGenerator::makeMesh(info.sections, colours, river.segment, info.mesh);
        b.rivers.push_back(std::move(info));
    }
}

}  // namespace islandgen
