#include "game/autopilot/IslandPathfinder.h"

#include <algorithm>
#include <cmath>

#include "game/world/Island.h"
#include "game/world/IslandGenerator.h"

namespace autopilot {
namespace {

// Per metre, relative to asphalt. Open ground is dearer than a detour by road of twice
// the length, so the line keeps to roads and tracks where they go the same way.
constexpr float kAsphaltCost = 1.0f;
constexpr float kTrackCost = 1.25f;
constexpr float kOpenCost = 3.0f;
constexpr float kRoughCost = 5.0f;  // rock, forest floor
constexpr float kSteepest = 0.5f;   // rise over run the truck is sent up off the roads
constexpr float kSlopeCost = 14.0f; // extra per (rise over run)^2
constexpr float kBorder = 1460.0f;  // the border's walls stand at 1470 (the depot lies past the 1250 line)
constexpr float kTreeClearance = 2.6f;
constexpr float kPropClearance = 2.4f;
constexpr float kPostClearance = 1.7f;
constexpr float kDriveOverHeight = 0.5f;
constexpr float kLeaveRadius = 14.0f;   // blocked ground the truck may leave from (it stands there)
constexpr float kArriveRadius = 5.0f;   // and arrive on
constexpr float kLeaveCost = 8.0f;
constexpr float kHeuristicWeight = 1.4f;  // greedy enough to be quick, still close to the best
constexpr float kLongestLeg = 36.0f;       // metres between thinned waypoints

const float kDiagonal = std::sqrt(2.0f);

}  // namespace

IslandPathfinder::IslandPathfinder(const Island& island) {
    const Heightfield& terrain = island.terrain();
    samples_ = terrain.samples();
    origin_ = terrain.origin();
    cell_ = terrain.cellSize();
    const size_t n = static_cast<size_t>(samples_) * samples_;
    cost_.assign(n, -1.0f);
    ground_.assign(n, kBlocked);
    height_ = terrain.heights();
    laySurfaces(island);
    layRoads(island);
    blockObstacles(island);
}

const IslandPathfinder* IslandPathfinder::Shared() {
    static std::shared_ptr<const Island> island;
    static std::unique_ptr<IslandPathfinder> shared;
    std::shared_ptr<const Island> now = IslandGenerator::Shared();
    if (!now) return nullptr;
    if (now != island || !shared) {
        island = now;
        shared = std::make_unique<IslandPathfinder>(*now);
    }
    return shared.get();
}

void IslandPathfinder::laySurfaces(const Island& island) {
    const Heightfield& terrain = island.terrain();
    const std::vector<uint8_t>& ground = island.groundMap();
    for (int j = 0; j < samples_; ++j)
        for (int i = 0; i < samples_; ++i) {
            const size_t k = terrain.Index(i, j);
            const float x = terrain.WorldX(i), z = terrain.WorldZ(j);
            if (std::fabs(x) > kBorder || std::fabs(z) > kBorder) continue;
            if (island.hasWaterLevels() && terrain.at(i, j) < island.waterLevelAt(k) + 0.05f) continue;
            const float slope = terrain.SlopeAt(x, z);
            if (slope > kSteepest) continue;
            const auto kind = static_cast<SurfaceKind>(ground.empty() ? static_cast<uint8_t>(SurfaceKind::Grass) : ground[k]);
            if (kind == SurfaceKind::Water) continue;
            const float base = kind == SurfaceKind::Forest || kind == SurfaceKind::Rock ? kRoughCost : kOpenCost;
            cost_[k] = base + kSlopeCost * slope * slope;
            ground_[k] = kOpen;
        }
}

// Roads go over water (bridges) and up slopes the open ground would not allow.
void IslandPathfinder::layRoads(const Island& island) {
    for (const RoadPath& path : island.roads().paths()) {
        const bool track = path.kind == RoadKind::Dirt;
        const float half = std::max(1.0f, path.width * 0.5f - 1.2f);
        const float cost = track ? kTrackCost : kAsphaltCost;
        const uint8_t kind = track ? kTrack : kAsphalt;
        for (size_t s = 0; s < path.segmentCount(); ++s) {
            const talon::Vector3 a = path.centre[s], b = path.centre[(s + 1) % path.centre.size()];
            const float length = glm::length(talon::Vector2(b.x - a.x, b.z - a.z));
            const int steps = std::max(1, static_cast<int>(std::ceil(length)));
            for (int t = 0; t <= steps; ++t) {
                const talon::Vector3 p = glm::mix(a, b, static_cast<float>(t) / steps);
                const int ci = static_cast<int>(std::lround((p.x - origin_) / cell_));
                const int cj = static_cast<int>(std::lround((p.z - origin_) / cell_));
                const int reach = static_cast<int>(std::ceil(half / cell_));
                for (int dj = -reach; dj <= reach; ++dj)
                    for (int di = -reach; di <= reach; ++di) {
                        const int i = ci + di, j = cj + dj;
                        if (i < 0 || j < 0 || i >= samples_ || j >= samples_) continue;
                        const float dx = origin_ + i * cell_ - p.x, dz = origin_ + j * cell_ - p.z;
                        if (dx * dx + dz * dz > half * half) continue;
                        const size_t k = static_cast<size_t>(j) * samples_ + i;
                        if (ground_[k] == kAsphalt && kind == kTrack) continue;
                        cost_[k] = cost;
                        ground_[k] = kind;
                        height_[k] = p.y;
                    }
            }
        }
    }
}

void IslandPathfinder::blockDisc(talon::Vector2 centre, float radius) {
    const int ci = static_cast<int>(std::lround((centre.x - origin_) / cell_));
    const int cj = static_cast<int>(std::lround((centre.y - origin_) / cell_));
    const int reach = static_cast<int>(std::ceil(radius / cell_));
    for (int dj = -reach; dj <= reach; ++dj)
        for (int di = -reach; di <= reach; ++di) {
            const int i = ci + di, j = cj + dj;
            if (i < 0 || j < 0 || i >= samples_ || j >= samples_) continue;
            const float dx = origin_ + i * cell_ - centre.x, dz = origin_ + j * cell_ - centre.y;
            if (dx * dx + dz * dz > radius * radius) continue;
            const size_t k = static_cast<size_t>(j) * samples_ + i;
            cost_[k] = -1.0f;
            ground_[k] = kBlocked;
        }
}

// Trunks and buildings: a node is closed when the truck's middle there would be nearer
// than its half width (and a margin) to one.
void IslandPathfinder::blockObstacles(const Island& island) {
    for (const TreeInstance& tree : island.trees()) blockDisc({tree.position.x, tree.position.z}, kTreeClearance);
    for (const PropPlacement& prop : island.props()) {
        // Bridge decks carry their road; flat things (the helipad) are driven over.
        if (prop.kind == "bridge" || prop.size.y < kDriveOverHeight) continue;
        const float a = glm::radians(prop.yaw);
        const float c = std::cos(a), s = std::sin(a);
        // Posts and lamps are passed closer than walls.
        const float clearance = std::max(prop.size.x, prop.size.z) < 1.0f ? kPostClearance : kPropClearance;
        const float hx = prop.size.x * 0.5f + clearance, hz = prop.size.z * 0.5f + clearance;
        const float reach = std::sqrt(hx * hx + hz * hz);
        const int ci = static_cast<int>(std::lround((prop.position.x - origin_) / cell_));
        const int cj = static_cast<int>(std::lround((prop.position.z - origin_) / cell_));
        const int r = static_cast<int>(std::ceil(reach / cell_));
        for (int dj = -r; dj <= r; ++dj)
            for (int di = -r; di <= r; ++di) {
                const int i = ci + di, j = cj + dj;
                if (i < 0 || j < 0 || i >= samples_ || j >= samples_) continue;
                const float dx = origin_ + i * cell_ - prop.position.x, dz = origin_ + j * cell_ - prop.position.z;
                // Into the prop's own frame: x across, z along its yaw (clockwise from +z).
                const float lx = dx * c - dz * s, lz = dx * s + dz * c;
                if (std::fabs(lx) > hx || std::fabs(lz) > hz) continue;
                const size_t k = static_cast<size_t>(j) * samples_ + i;
                cost_[k] = -1.0f;
                ground_[k] = kBlocked;
            }
    }
}

float IslandPathfinder::CostAt(float x, float z) const {
    const int node = nodeOf(x, z);
    return node < 0 ? -1.0f : cost_[static_cast<size_t>(node)];
}

int IslandPathfinder::nodeOf(float x, float z) const {
    const int i = static_cast<int>(std::lround((x - origin_) / cell_));
    const int j = static_cast<int>(std::lround((z - origin_) / cell_));
    if (i < 0 || j < 0 || i >= samples_ || j >= samples_) return -1;
    return j * samples_ + i;
}

talon::Vector3 IslandPathfinder::pointOf(int node) const {
    const int i = node % samples_, j = node / samples_;
    return {origin_ + i * cell_, height_[static_cast<size_t>(node)], origin_ + j * cell_};
}

// A* over the 8-neighbour grid. Nodes in `closedOff` are shut for this search; blocked
// ground near the start is open at a price (the truck may stand by a wall or on a ramp).
std::vector<int> IslandPathfinder::search(int start, int goal, const std::vector<uint8_t>& closedOff) const {
    const size_t n = cost_.size();
    const talon::Vector3 startAt = pointOf(start), goalAt = pointOf(goal);
    auto costOf = [&](int node) {
        const float c = cost_[static_cast<size_t>(node)];
        if (c >= 0.0f && !closedOff[static_cast<size_t>(node)]) return c;
        const talon::Vector3 p = pointOf(node);
        const float toStart = std::hypot(p.x - startAt.x, p.z - startAt.z);
        if (toStart < kLeaveRadius) return std::max(c, kLeaveCost);
        if (closedOff[static_cast<size_t>(node)]) return -1.0f;
        return std::hypot(p.x - goalAt.x, p.z - goalAt.z) < kArriveRadius ? kLeaveCost : -1.0f;
    };
    auto heuristic = [&](int node) {
        const int di = std::abs(node % samples_ - goal % samples_), dj = std::abs(node / samples_ - goal / samples_);
        const int lo = std::min(di, dj), hi = std::max(di, dj);
        return (static_cast<float>(hi - lo) + kDiagonal * static_cast<float>(lo)) * cell_ * kAsphaltCost * kHeuristicWeight;
    };
    // The scratch arrays live as long as the pathfinder; a search number marks what this
    // search has touched, so nothing of a million nodes is cleared between two searches.
    if (scratch_.best.size() != n) {
        scratch_.best.assign(n, 0.0f);
        scratch_.parent.assign(n, -1);
        scratch_.touched.assign(n, 0);
        scratch_.finished.assign(n, 0);
        scratch_.search = 0;
    }
    const uint32_t now = ++scratch_.search;
    auto best = [&](int node) -> float {
        return scratch_.touched[static_cast<size_t>(node)] == now ? scratch_.best[static_cast<size_t>(node)] : 1e30f;
    };
    auto done = [&](int node) { return scratch_.finished[static_cast<size_t>(node)] == now; };
    using Entry = std::pair<float, int>;  // (estimate, node): ties go to the lower node, every run alike
    std::vector<Entry>& heap = scratch_.open;
    heap.clear();
    auto push = [&](float f, int node) {
        heap.push_back({f, node});
        std::push_heap(heap.begin(), heap.end(), std::greater<Entry>());
    };
    scratch_.best[static_cast<size_t>(start)] = 0.0f;
    scratch_.touched[static_cast<size_t>(start)] = now;
    scratch_.parent[static_cast<size_t>(start)] = -1;
    push(heuristic(start), start);
    static const int kDi[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int kDj[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<Entry>());
        const int node = heap.back().second;
        heap.pop_back();
        if (done(node)) continue;
        scratch_.finished[static_cast<size_t>(node)] = now;
        if (node == goal) break;
        const int i = node % samples_, j = node / samples_;
        const float here = costOf(node) < 0.0f ? kLeaveCost : costOf(node);
        for (int d = 0; d < 8; ++d) {
            const int ni = i + kDi[d], nj = j + kDj[d];
            if (ni < 0 || nj < 0 || ni >= samples_ || nj >= samples_) continue;
            const int next = nj * samples_ + ni;
            if (done(next)) continue;
            const float there = costOf(next);
            if (there < 0.0f) continue;
            const float length = (d < 4 ? 1.0f : kDiagonal) * cell_;
            const float g = best(node) + length * 0.5f * (here + there);
            if (g >= best(next)) continue;
            scratch_.best[static_cast<size_t>(next)] = g;
            scratch_.touched[static_cast<size_t>(next)] = now;
            scratch_.parent[static_cast<size_t>(next)] = node;
            push(g + heuristic(next), next);
        }
    }
    std::vector<int> nodes;
    if (!done(goal)) return nodes;
    for (int at = goal; at >= 0; at = scratch_.parent[static_cast<size_t>(at)]) nodes.push_back(at);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// Whether the straight line a-b crosses only open nodes no dearer than `maxCost`.
bool IslandPathfinder::clearLine(int a, int b, float maxCost, const std::vector<uint8_t>& closedOff) const {
    const talon::Vector3 pa = pointOf(a), pb = pointOf(b);
    const float length = std::hypot(pb.x - pa.x, pb.z - pa.z);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.25f))));
    for (int s = 1; s < steps; ++s) {
        const float t = static_cast<float>(s) / steps;
        const int node = nodeOf(pa.x + (pb.x - pa.x) * t, pa.z + (pb.z - pa.z) * t);
        if (node < 0 || closedOff[static_cast<size_t>(node)]) return false;
        const float c = cost_[static_cast<size_t>(node)];
        if (c < 0.0f || c > maxCost + 1e-3f) return false;
    }
    return true;
}

// From each kept node, straight on to the furthest node of the path that a straight line
// reaches over ground no worse than the path's own: roads stay roads, corners are cut
// only where the ground allows.
std::vector<int> IslandPathfinder::thin(const std::vector<int>& nodes, const std::vector<uint8_t>& closedOff) const {
    std::vector<int> kept;
    if (nodes.empty()) return kept;
    kept.push_back(nodes.front());
    size_t anchor = 0;
    while (anchor + 1 < nodes.size()) {
        auto costOf = [&](size_t k) {
            const float c = cost_[static_cast<size_t>(nodes[k])];
            return c < 0.0f || closedOff[static_cast<size_t>(nodes[k])] ? kLeaveCost : c;
        };
        size_t reach = anchor + 1;
        float worst = std::max(costOf(anchor), costOf(reach));
        for (size_t k = anchor + 2; k < nodes.size(); ++k) {
            worst = std::max(worst, costOf(k));
            const talon::Vector3 a = pointOf(nodes[anchor]), b = pointOf(nodes[k]);
            if (std::hypot(b.x - a.x, b.z - a.z) > kLongestLeg) break;
            if (!clearLine(nodes[anchor], nodes[k], worst, closedOff)) continue;
            reach = k;
        }
        kept.push_back(nodes[reach]);
        anchor = reach;
    }
    return kept;
}

std::vector<RoutePoint> IslandPathfinder::Plan(talon::Vector3 from, talon::Vector3 to, const std::vector<KeepOut>& keepOut,
                                               const CrossingSpeeds& speeds) const {
    std::vector<RoutePoint> out;
    const int start = nodeOf(from.x, from.z), goal = nodeOf(to.x, to.z);
    if (start < 0 || goal < 0) return out;
    // Shut for this plan only: the last plan's closed nodes are opened again first.
    std::vector<uint8_t>& closedOff = scratch_.closedOff;
    if (closedOff.size() != cost_.size()) closedOff.assign(cost_.size(), 0);
    for (int node : scratch_.closedList) closedOff[static_cast<size_t>(node)] = 0;
    scratch_.closedList.clear();
    for (const KeepOut& k : keepOut) {
        const int r = static_cast<int>(std::ceil(k.radius / cell_));
        const int ci = static_cast<int>(std::lround((k.centre.x - origin_) / cell_));
        const int cj = static_cast<int>(std::lround((k.centre.y - origin_) / cell_));
        for (int dj = -r; dj <= r; ++dj)
            for (int di = -r; di <= r; ++di) {
                const int i = ci + di, j = cj + dj;
                if (i < 0 || j < 0 || i >= samples_ || j >= samples_) continue;
                const float dx = di * cell_, dz = dj * cell_;
                if (dx * dx + dz * dz > k.radius * k.radius) continue;
                closedOff[static_cast<size_t>(j) * samples_ + i] = 1;
                scratch_.closedList.push_back(j * samples_ + i);
            }
    }
    closedOff[static_cast<size_t>(start)] = 0;
    const std::vector<int> nodes = search(start, goal, closedOff);
    if (nodes.empty()) return out;
    const std::vector<int> kept = thin(nodes, closedOff);

    RoutePoint first;
    first.at = from;
    out.push_back(first);
    size_t along = 0;  // walks `nodes` beside `kept` for the ground under each leg
    for (size_t k = 1; k < kept.size(); ++k) {
        uint8_t roughest = kAsphalt;
        while (along < nodes.size() && nodes[along] != kept[k]) {
            const uint8_t g = ground_[static_cast<size_t>(nodes[along])];
            roughest = std::max<uint8_t>(roughest, g == kBlocked ? static_cast<uint8_t>(kOpen) : g);
            ++along;
        }
        RoutePoint p;
        p.at = k + 1 == kept.size() ? to : pointOf(kept[k]);
        p.maxSpeed = roughest == kAsphalt ? speeds.road : roughest == kTrack ? speeds.track : speeds.open;
        out.push_back(p);
    }
    // Slow for the destination over the last metres, and onto it at a walk.
    for (RoutePoint& p : out) {
        const float d = std::hypot(p.at.x - to.x, p.at.z - to.z);
        if (d < speeds.approach)
            p.maxSpeed = std::min(p.maxSpeed, speeds.arrival + (speeds.open - speeds.arrival) * d / speeds.approach);
    }
    out.back().maxSpeed = speeds.arrival;
    return out;
}

}  // namespace autopilot
