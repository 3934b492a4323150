#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// Things that stand on the finished ground: mission pads (on small levelled discs) with
// their respawn and start points, bonus stars, speed cameras, the fallback spawn point,
// authored props, fence lines and bridge decks.
#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"
#include "game/world/WorldMath.h"

namespace islandgen {

namespace {

constexpr float kPadFlat = 9.0f;         // radius of a pad's level disc
constexpr float kPadBlend = 8.0f;
constexpr float kVehicleLift = 0.7f;     // a placed vehicle's origin above the ground
constexpr float kStarLift = 1.5f;        // bonus stars float at about head height
constexpr float kRespawnCorridor = 150.0f;  // what a respawned truck may drive into at once

// `mark` 1 wins over the others (see Build::kAreaOnly).
void Block(Build& b, float cx, float cz, float radius, uint8_t mark = 1) {
    b.ForBox(cx - radius, cz - radius, cx + radius, cz + radius, [&](int, int, float x, float z, size_t k) {
        const float dx = x - cx, dz = z - cz;
        if (dx * dx + dz * dz > radius * radius) return;
        if (mark == 1 || b.blocked[k] == 0 || b.blocked[k] == Build::kAreaOnly) b.blocked[k] = mark;
    });
}

// Keeps trees and rocks out of the strip a respawned truck drives along first.
void BlockCorridor(Build& b, const PoseDesc& from, float length, float halfWidth) {
    float s, c;
    worldmath::SinCosDegrees(from.yaw, s, c);
    const XZ end{from.at.x + s * length, from.at.z + c * length};
    const geometry2d::Box2 box = geometry2d::BoundsOf({from.at, end}, halfWidth);
    b.ForBox(box.minX, box.minZ, box.maxX, box.maxZ, [&](int, int, float x, float z, size_t k) {
        if (geometry2d::NearestOnSegment(from.at, end, {x, z}).distance <= halfWidth) b.blocked[k] = 1;
    });
}

void LevelPad(Build& b, const PoseDesc& pad) {
    std::vector<float>& h = b.height.heights();
    const float level = b.height.HeightAt(pad.at.x, pad.at.z);
    const float reach = kPadFlat + kPadBlend;
    b.ForBox(pad.at.x - reach, pad.at.z - reach, pad.at.x + reach, pad.at.z + reach, [&](int, int, float x, float z, size_t k) {
        const float dx = x - pad.at.x, dz = z - pad.at.z;
        const float w = 1.0f - worldmath::SmoothStep(kPadFlat, reach, std::sqrt(dx * dx + dz * dz));
        // A road beside the pad keeps its own level.
        h[k] = worldmath::Lerp(h[k], level, w * (1.0f - b.roadWeight[k]));
    });
}

Placement OnGround(const Build& b, const PoseDesc& pose, float lift) {
    return {{pose.at.x, b.height.HeightAt(pose.at.x, pose.at.z) + lift, pose.at.z}, pose.yaw};
}

// The pose `metres` along a road's centre line from its start (clamped to its ends), heading
// along the road or against it, moved `side` metres to the right of that heading.
PoseDesc OnRoad(const RoadPath& path, float metres, float side, bool reverse) {
    const auto& c = path.centre;
    if (c.size() < 2) return {{c.empty() ? 0.0f : c[0].x, c.empty() ? 0.0f : c[0].z}, 0.0f};
    size_t k = 0;
    float walked = 0.0f, u = 0.0f;
    metres = std::clamp(metres, 0.0f, path.length);
    for (; k + 1 < c.size(); ++k) {
        const float step = geometry2d::Distance({c[k].x, c[k].z}, {c[k + 1].x, c[k + 1].z});
        if (walked + step >= metres || k + 2 == c.size()) {
            u = step > 0.0f ? std::clamp((metres - walked) / step, 0.0f, 1.0f) : 0.0f;
            break;
        }
        walked += step;
    }
    const talon::Vector3 a = c[k], e = c[k + 1];
    float yaw = worldmath::HeadingDegrees(e.x - a.x, e.z - a.z);
    if (reverse) yaw = yaw >= 180.0f ? yaw - 180.0f : yaw + 180.0f;
    float s, co;
    worldmath::SinCosDegrees(yaw, s, co);
    // Right of a heading (s, c) is (c, -s).
    return {{a.x + (e.x - a.x) * u + co * side, a.z + (e.z - a.z) * u - s * side}, yaw};
}

// Resolves a pad given by its road into the three poses.
PadDesc Anchored(const Build& b, PadDesc pad) {
    if (!pad.anchor) return pad;
    const RoadPath* path = b.roads.Find(pad.anchor->road);
    if (!path) return pad;
    const RoadAnchor& a = *pad.anchor;
    const float at = a.along * path->length;
    const float ahead = a.reverse ? -pad.startAhead : pad.startAhead;
    pad.pad = OnRoad(*path, at, a.side, a.reverse);
    pad.respawn = OnRoad(*path, at, 0.0f, a.reverse);
    pad.start = OnRoad(*path, at + ahead, 0.0f, a.reverse);
    return pad;
}

}  // namespace

void PlaceMarkers(Build& b) {
    std::vector<PadDesc> pads;
    for (const PadDesc& pad : b.desc.pads) pads.push_back(Anchored(b, pad));
    std::stable_sort(pads.begin(), pads.end(), [](const PadDesc& x, const PadDesc& y) { return x.id < y.id; });
    for (const PadDesc& pad : pads) LevelPad(b, pad.pad);
    for (const PadDesc& pad : pads) {
        b.placements.pads.push_back({pad.id, OnGround(b, pad.pad, 0.0f), OnGround(b, pad.respawn, kVehicleLift),
                                     OnGround(b, pad.start, kVehicleLift), pad.area});
        Block(b, pad.pad.at.x, pad.pad.at.z, 20.0f);
        Block(b, pad.start.at.x, pad.start.at.z, 10.0f);
        BlockCorridor(b, pad.respawn, kRespawnCorridor, 6.0f);
    }
    for (const StarDesc& star : b.desc.stars) {
        b.placements.stars.push_back({star.id, {star.at.x, b.height.HeightAt(star.at.x, star.at.z) + kStarLift, star.at.z}});
        Block(b, star.at.x, star.at.z, 4.0f);
    }
    for (const NamedPoseDesc& radar : b.desc.radars) {
        PoseDesc pose = radar.pose;
        if (radar.anchor)
            if (const RoadPath* path = b.roads.Find(radar.anchor->road))
                pose = OnRoad(*path, radar.anchor->along * path->length, radar.anchor->side, radar.anchor->reverse);
        b.placements.radars.push_back({radar.name, OnGround(b, pose, 0.0f)});
        Block(b, pose.at.x, pose.at.z, 3.0f);
    }
    b.placements.spawno = OnGround(b, b.desc.spawno, kVehicleLift);
    BlockCorridor(b, b.desc.spawno, kRespawnCorridor, 6.0f);
    b.placements.defaultStart = b.desc.defaultStart;
    Block(b, b.desc.defaultStart.x, b.desc.defaultStart.z, 10.0f);
    b.placements.border = b.desc.border;
}

namespace {

struct KindSize {
    const char* kind;
    talon::Vector3 size;
};

// Usual sizes (width across, height, depth along the yaw), for props authored without one.
constexpr KindSize kSizes[] = {
    {"house", {8, 6, 10}},        {"farmhouse", {11, 7, 13}},  {"barn", {14, 9, 22}},        {"silo", {5, 15, 5}},
    {"windmill", {6, 18, 6}},     {"church", {12, 18, 22}},    {"shop", {10, 6, 9}},         {"garage", {22, 8, 16}},
    {"warehouse", {30, 10, 20}},  {"hangar", {36, 12, 30}},    {"tower", {6, 16, 6}},        {"helipad", {26, 0.3f, 26}},
    {"ranger_hut", {9, 5, 8}},    {"lookout", {5, 14, 5}},     {"traffic_light", {0.5f, 5, 0.5f}},
    {"lamp", {0.3f, 6, 0.3f}},    {"billboard", {8, 6, 0.5f}}, {"ramp", {6, 2, 10}},         {"kicker", {4, 1, 5}},
    {"container", {2.5f, 2.6f, 6}}, {"tyres", {3, 1, 3}},      {"barrels", {2, 1.2f, 2}},    {"flag", {0.2f, 8, 0.2f}},
    {"windsock", {0.2f, 6, 0.2f}}, {"fuel_pump", {1, 2, 1}},   {"lighthouse", {6, 22, 6}},   {"pier", {6, 1, 40}},
    {"water_wheel", {1.5f, 6, 6}}, {"hay", {2, 1.5f, 2}},      {"tent", {5, 3, 5}},          {"sign", {2, 3, 0.2f}},
    {"fountain", {5, 2, 5}},      {"crane", {4, 20, 4}},       {"wreck", {2, 1.5f, 4.5f}},   {"rock", {2, 1.5f, 2}},
    {"stand", {20, 5, 6}},        {"halfpipe", {12, 4, 16}},   {"bus_stop", {4, 3, 2}},      {"well", {2, 1.2f, 2}},
};

talon::Vector3 UsualSize(const std::string& kind) {
    for (const KindSize& k : kSizes)
        if (kind == k.kind) return k.size;
    return {2.0f, 2.0f, 2.0f};
}

// The lowest ground under a footprint, so that nothing floats on a slope.
float GroundUnder(const Build& b, XZ at, float yaw, talon::Vector3 size) {
    float s, c;
    worldmath::SinCosDegrees(yaw, s, c);
    float lowest = b.height.HeightAt(at.x, at.z);
    for (float a : {-0.5f, 0.5f}) {
        for (float d : {-0.5f, 0.5f}) {
            // Local x runs along (c, -s), local z along (s, c).
            const float lx = a * size.x, lz = d * size.z;
            lowest = std::min(lowest, b.height.HeightAt(at.x + lx * c + lz * s, at.z - lx * s + lz * c));
        }
    }
    return lowest;
}

void AddProp(Build& b, const std::string& kind, const std::string& name, XZ at, float yaw, talon::Vector3 size, float lift) {
    const float y = GroundUnder(b, at, yaw, size) + lift;
    b.props.push_back({kind, name, {at.x, y, at.z}, yaw, size});
    Block(b, at.x, at.z, 0.5f * std::sqrt(size.x * size.x + size.z * size.z) + 3.0f, Build::kPlot);
}

// A fence piece from a to c that would stand on a road's carriageway (with a little room
// for a gate post): the fence leaves a gate there instead.
bool AcrossARoad(const Build& b, XZ a, XZ c) {
    constexpr float kGateRoom = 0.8f;
    constexpr int kSamples = 8;
    for (int i = 0; i <= kSamples; ++i) {
        const float u = static_cast<float>(i) / kSamples;
        const float x = a.x + (c.x - a.x) * u, z = a.z + (c.z - a.z) * u;
        const RoadHit hit = b.roads.Nearest(x, z, 40.0f);
        if (hit.found() && hit.distance < 0.5f * b.roads.paths()[static_cast<size_t>(hit.road)].width + kGateRoom) return true;
    }
    return false;
}

void AddFence(Build& b, const FenceDesc& fence) {
    const size_t n = fence.points.size();
    const size_t sides = fence.closed ? n : n - 1;
    for (size_t side = 0; side < sides; ++side) {
        if (std::find(fence.gaps.begin(), fence.gaps.end(), static_cast<int>(side)) != fence.gaps.end()) continue;
        const XZ a = fence.points[side], c = fence.points[(side + 1) % n];
        const float length = geometry2d::Distance(a, c);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / fence.spacing)));
        const float yaw = worldmath::HeadingDegrees(c.x - a.x, c.z - a.z);
        for (int p = 0; p < pieces; ++p) {
            const float u = (static_cast<float>(p) + 0.5f) / static_cast<float>(pieces);
            const XZ mid{a.x + (c.x - a.x) * u, a.z + (c.z - a.z) * u};
            const float piece = 0.5f / static_cast<float>(pieces);
            if (AcrossARoad(b, {mid.x - (c.x - a.x) * piece, mid.z - (c.z - a.z) * piece},
                            {mid.x + (c.x - a.x) * piece, mid.z + (c.z - a.z) * piece}))
                continue;
            const float y = b.height.HeightAt(mid.x, mid.z);
            // A fence piece lies along its yaw: its length is its depth.
            b.props.push_back({"fence", fence.name, {mid.x, y, mid.z}, yaw, {0.15f, 1.2f, length / static_cast<float>(pieces)}});
            Block(b, mid.x, mid.z, 2.0f, Build::kPlot);
        }
    }
}

}  // namespace

// Named places keep their ground clear of trees and rocks (unless they ask for trees), with
// a margin so no crown hangs over a yard.
void ClearAreas(Build& b) {
    constexpr float kMargin = 12.0f;
    for (const AreaDesc& a : b.desc.areas) {
        if (a.keepTrees) continue;
        const float hx = a.halfSize.x + kMargin, hz = (a.circle ? a.halfSize.x : a.halfSize.z) + kMargin;
        b.ForBox(a.at.x - hx, a.at.z - hz, a.at.x + hx, a.at.z + hz, [&](int, int, float x, float z, size_t k) {
            if (b.blocked[k]) return;  // a pad or a start: blocked for its own sake
            if (!a.circle) {
                b.blocked[k] = Build::kAreaOnly;
                return;
            }
            const float dx = x - a.at.x, dz = z - a.at.z;
            if (dx * dx + dz * dz <= hx * hx) b.blocked[k] = Build::kAreaOnly;
        });
    }
}

void PlaceProps(Build& b) {
    ClearAreas(b);
    for (const PropDesc& prop : b.desc.props) {
        const bool sized = prop.size.x > 0.0f || prop.size.y > 0.0f || prop.size.z > 0.0f;
        AddProp(b, prop.kind, prop.name, prop.at, prop.yaw, sized ? prop.size : UsualSize(prop.kind), prop.lift);
    }
    for (const FenceDesc& fence : b.desc.fences) AddFence(b, fence);
    // Bridge decks: `position` is the middle of the deck's top, where the road runs.
    for (const Bridge& bridge : b.roads.bridges()) {
        const talon::Vector3 mid = (bridge.from + bridge.to) * 0.5f;
        b.props.push_back({"bridge", bridge.road, mid, bridge.yaw, {bridge.width, 1.2f, bridge.length() + 2.0f * 4.0f}});
        Block(b, mid.x, mid.z, 0.5f * bridge.length() + bridge.width);
    }
}

}  // namespace islandgen
