/*
 * Plans a drivable line across the island. Plan lays a grid over the area around both ends, prices
 * each cell with costAt, blocks trees, props and keep-out discs, and searches it with A*. The cell
 * path is then thinned to the points where a straight line would stop being clear, and each gets a
 * road or field speed. Blocked cells have infinite cost, which the search and the line test both
 * recognise through freeCell. Where no path exists the plan is a straight line, and found is not
 * set.
 */
#include "game/autopilot/GroundPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/world/Island.h"

namespace autopilot {
namespace {

// Infinity serves twice: as the cost of an impassable cell and as "not reached yet" in the search.
constexpr float kBlocked = std::numeric_limits<float>::infinity();
constexpr float kLongestSegment = 30.0f;  // metres between kept points of the simplified line

// Scenery a truck drives over rather than round.
bool DrivenOver(const PropPlacement& prop) { return prop.size.y < 0.5f || prop.kind == "bridge" || prop.kind == "helipad"; }

// Cells are stored row by row along x, so index % w gives the column and index / w the row. cx and
// cz return cell centres, ci and cj the cell holding a coordinate.
struct Grid {
    float x0 = 0.0f, z0 = 0.0f, cell = 3.0f;
    int w = 0, h = 0;
    std::vector<float> cost;
    std::vector<uint8_t> road;
    int index(int i, int j) const { return j * w + i; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < w && j < h; }
    float cx(int i) const { return x0 + (static_cast<float>(i) + 0.5f) * cell; }
    float cz(int j) const { return z0 + (static_cast<float>(j) + 0.5f) * cell; }
    // floor and not a plain cast: a point just left of the grid must become -1, not 0. With x0 =
    // -30 and 3 m cells, x = -28.5 falls in cell 0, whose centre is again -28.5.
    int ci(float x) const { return static_cast<int>(std::floor((x - x0) / cell)); }
    int cj(float z) const { return static_cast<int>(std::floor((z - z0) / cell)); }
};

// A cell is blocked when its centre lies within the radius. The loops are clipped to the grid, so
// a disc partly or wholly outside is fine.
void blockDisc(Grid& g, float x, float z, float radius) {
    const int i0 = g.ci(x - radius), i1 = g.ci(x + radius), j0 = g.cj(z - radius), j1 = g.cj(z + radius);
    for (int j = std::max(0, j0); j <= std::min(g.h - 1, j1); ++j)
        for (int i = std::max(0, i0); i <= std::min(g.w - 1, i1); ++i) {
            const float dx = g.cx(i) - x, dz = g.cz(j) - z;
            if (dx * dx + dz * dz <= radius * radius) g.cost[g.index(i, j)] = kBlocked;
        }
}

// A rectangle of half sizes (hx, hz) turned by yaw (degrees clockwise from +z), grown by margin.
void blockBox(Grid& g, float x, float z, float hx, float hz, float yaw, float margin) {
    const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
    // The half diagonal plus margin bounds the box at any angle; the exact test follows for each
    // cell.
    const float reach = std::hypot(hx, hz) + margin;
    const int i0 = g.ci(x - reach), i1 = g.ci(x + reach), j0 = g.cj(z - reach), j1 = g.cj(z + reach);
    for (int j = std::max(0, j0); j <= std::min(g.h - 1, j1); ++j)
        for (int i = std::max(0, i0); i <= std::min(g.w - 1, i1); ++i) {
            const float dx = g.cx(i) - x, dz = g.cz(j) - z;
            // Turns the offset into the box's own axes. At yaw 90 a cell 1 m towards +x gets lz =
            // 1, so it is measured along the box's length.
            const float lx = dx * c - dz * s, lz = dx * s + dz * c;
            if (std::fabs(lx) <= hx + margin && std::fabs(lz) <= hz + margin) g.cost[g.index(i, j)] = kBlocked;
        }
}

// Checks the bounds first, so callers may pass cells outside the grid.
bool freeCell(const Grid& g, int i, int j) { return g.inside(i, j) && std::isfinite(g.cost[g.index(i, j)]); }

// The free cell nearest to (i, j), searched in growing rings; false when none is near.
bool nearestFree(const Grid& g, int& i, int& j, int rings) {
    // i and j change only when a free cell is found; on failure the caller's cell is untouched.
    if (freeCell(g, i, j)) return true;
    for (int r = 1; r <= rings; ++r)
        for (int dj = -r; dj <= r; ++dj)
            for (int di = -r; di <= r; ++di) {
                // Skips the inside of the square, which smaller rings have already covered.
                if (std::max(std::abs(di), std::abs(dj)) != r || !freeCell(g, i + di, j + dj)) continue;
                i += di;
                j += dj;
                return true;
            }
    return false;
}

// Whether the straight line between two cells keeps to free cells, and to the road when
// both ends are on it (a bridge, a bend between trees).
bool clearLine(const Grid& g, int ai, int aj, int bi, int bj) {
    // Two samples per cell along the longer axis, so the line cannot jump over a cell in that
    // direction. For the same cell twice there are no steps and the line counts as clear.
    const int steps = std::max(std::abs(bi - ai), std::abs(bj - aj)) * 2;
    // Without this a shortcut between two road cells could leave the road for open ground that is
    // free but costs more.
    const bool roadOnly = g.road[g.index(ai, aj)] && g.road[g.index(bi, bj)];
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const int i = static_cast<int>(std::lround(ai + (bi - ai) * t)), j = static_cast<int>(std::lround(aj + (bj - aj) * t));
        if (!freeCell(g, i, j) || (roadOnly && !g.road[g.index(i, j)])) return false;
    }
    return true;
}

}  // namespace

GroundPlanner::GroundPlanner(std::shared_ptr<const Island> island, GroundCosts costs)
    : island_(std::move(island)), costs_(costs) {}

// Cost per metre at a point, infinite where the truck cannot go. The road is tested before water
// and slope, so a bridge stays passable and a road on a hillside is not refused as too steep.
float GroundPlanner::costAt(float x, float z, bool& onRoad) const {
    onRoad = false;
    const Island& island = *island_;
    const RoadHit hit = island.roads().Nearest(x, z, 20.0f);
    if (hit.found()) {
        const float half = island.roads().paths()[static_cast<size_t>(hit.road)].width * 0.5f;
        if (hit.distance <= half) {
            // Over water only well inside the deck; everywhere the middle is best.
            if (island.IsWater(x, z) && hit.distance > half - 1.0f) return kBlocked;
            onRoad = true;
            const float off = hit.distance / std::max(half, 0.5f);
            // Grows from 1 in the middle to 2.2 at the edge, which draws the path to the centre
            // line. On a road 6 m wide, 1.5 m off the middle costs 1.3.
            return 1.0f + 1.2f * off * off;
        }
    }
    if (island.IsWater(x, z)) return kBlocked;
    const float slope = island.terrain().SlopeAt(x, z);
    if (slope > costs_.maxSlope) return kBlocked;
    // Off the road the surface multiplies the basic cost, so forest or rock is crossed only when
    // going round would cost more.
    float base = costs_.offRoad;
    switch (island.SurfaceAt(x, z)) {
        case SurfaceKind::Forest: base = costs_.offRoad * 2.0f; break;
        case SurfaceKind::Rock: base = costs_.offRoad * 2.5f; break;
        case SurfaceKind::Sand: base = costs_.offRoad * 1.2f; break;
        default: break;
    }
    return base + slope * 5.0f;
}

bool GroundPlanner::Drivable(float x, float z) const {
    bool road = false;
    return std::isfinite(costAt(x, z, road));
}

talon::Vector3 GroundPlanner::NearestDrivable(float x, float z, float radius) const {
    // Rings one cell apart, with about two samples per metre of radius: at 3 m that is 6 points,
    // 60 degrees apart. The first ring is the point itself.
    for (float r = 0.0f; r <= radius; r += costs_.cell)
        for (int k = 0; k < std::max(1, static_cast<int>(r * 2.0f)); ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / std::max(1.0f, r * 2.0f);
            const float px = x + std::sin(a) * r, pz = z + std::cos(a) * r;
            if (Drivable(px, pz)) return {px, island_->HeightAt(px, pz), pz};
        }
    // Nothing drivable within the radius gives back the point asked for; callers that must know
    // can test it with Drivable.
    return {x, island_->HeightAt(x, z), z};
}

GroundPlan GroundPlanner::Plan(const talon::Vector3& from, const talon::Vector3& to, const std::vector<KeepOut>& keepOut) const {
    GroundPlan plan;
    if (!island_) return plan;
    const Island& island = *island_;
    const float limit = island.terrain().halfExtent() - 10.0f;
    // Range of the grid along one axis: both ends plus a margin to go round things, at most
    // maxSpan wide and centred between the ends, and kept 10 m inside the terrain's edge.
    auto window = [&](float a, float b, float& lo, float& hi) {
        lo = std::min(a, b) - costs_.margin;
        hi = std::max(a, b) + costs_.margin;
        if (hi - lo > costs_.maxSpan) {
            const float mid = (a + b) * 0.5f;
            lo = mid - costs_.maxSpan * 0.5f;
            hi = mid + costs_.maxSpan * 0.5f;
        }
        lo = std::max(lo, -limit);
        hi = std::min(hi, limit);
    };
    float x0, x1, z0, z1;
    window(from.x, to.x, x0, x1);
    window(from.z, to.z, z0, z1);
    Grid g;
    g.cell = costs_.cell;
    g.x0 = x0;
    g.z0 = z0;
    g.w = std::max(1, static_cast<int>((x1 - x0) / g.cell));
    g.h = std::max(1, static_cast<int>((z1 - z0) / g.cell));
    // Cells are first priced by the ground and then blocked by obstacles; the other order would
    // overwrite the blocked cells.
    g.cost.assign(static_cast<size_t>(g.w * g.h), kBlocked);
    g.road.assign(g.cost.size(), 0);
    for (int j = 0; j < g.h; ++j)
        for (int i = 0; i < g.w; ++i) {
            bool road = false;
            g.cost[g.index(i, j)] = costAt(g.cx(i), g.cz(j), road);
            g.road[g.index(i, j)] = road ? 1 : 0;
        }
    // The bounds reach past the window because an object centred outside can still extend into it,
    // props further than trunks.
    for (const TreeInstance& tree : island.trees())
        if (tree.position.x > x0 - 5 && tree.position.x < x1 + 5 && tree.position.z > z0 - 5 && tree.position.z < z1 + 5)
            blockDisc(g, tree.position.x, tree.position.z, costs_.treeClearance);
    for (const PropPlacement& prop : island.props())
        if (!DrivenOver(prop) && prop.position.x > x0 - 40 && prop.position.x < x1 + 40 && prop.position.z > z0 - 40 &&
            prop.position.z < z1 + 40)
            blockBox(g, prop.position.x, prop.position.z, prop.size.x * 0.5f, prop.size.z * 0.5f, prop.yaw, costs_.propClearance);
    for (const KeepOut& k : keepOut) blockDisc(g, k.centre.x, k.centre.y, k.radius);

    // An end may lie outside the window when the span was cut, so it is clamped to the nearest
    // edge cell.
    int si = std::clamp(g.ci(from.x), 0, g.w - 1), sj = std::clamp(g.cj(from.z), 0, g.h - 1);
    int gi = std::clamp(g.ci(to.x), 0, g.w - 1), gj = std::clamp(g.cj(to.z), 0, g.h - 1);
    // Fallback when an end has no free cell near it or the goal cannot be reached: two points at
    // field speed, with obstacles ignored.
    auto straight = [&] {
        plan.points = {RoutePoint{from, costs_.fieldSpeed}, RoutePoint{to, costs_.fieldSpeed}};
        return plan;
    };
    // The truck may stand where the grid says it cannot (close to a trunk): it starts from the nearest free cell.
    if (!nearestFree(g, si, sj, 6) || !nearestFree(g, gi, gj, 12)) return straight();

    const int n = g.w * g.h;
    std::vector<float> best(static_cast<size_t>(n), kBlocked);
    std::vector<int> came(static_cast<size_t>(n), -1);
    using Entry = std::pair<float, int>;
    // std::greater puts the lowest estimated total on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = g.index(si, sj), goal = g.index(gi, gj);
    // Straight distance in metres at a cost of 1 each, the price of a road's middle. As long as
    // off-road ground costs no less, it never overestimates and the path found is the cheapest on
    // the grid.
    auto heuristic = [&](int i, int j) { return std::hypot(static_cast<float>(i - gi), static_cast<float>(j - gj)) * g.cell; };
    best[static_cast<size_t>(start)] = 0.0f;
    open.push({heuristic(si, sj), start});
    const int di[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dj[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        const auto [f, at] = open.top();
        open.pop();
        if (at == goal) break;
        const int i = at % g.w, j = at / g.w;
        // The queue cannot update an entry, so a cheaper way pushes a second one. The older entry
        // is recognised by its higher cost; the small tolerance absorbs rounding from adding and
        // subtracting the heuristic.
        if (f - heuristic(i, j) > best[static_cast<size_t>(at)] + 1e-3f) continue;  // a stale entry
        for (int k = 0; k < 8; ++k) {
            const int ni = i + di[k], nj = j + dj[k];
            if (!freeCell(g, ni, nj)) continue;
            // No slipping diagonally between two blocked cells.
            if (k >= 4 && !freeCell(g, ni, j) && !freeCell(g, i, nj)) continue;
            const int next = g.index(ni, nj);
            // Length times the average cost of both cells: 3 m straight from cost 1 to cost 2 is
            // 4.5.
            const float step = (k >= 4 ? 1.41421356f : 1.0f) * g.cell * 0.5f * (g.cost[static_cast<size_t>(at)] + g.cost[static_cast<size_t>(next)]);
            const float cost = best[static_cast<size_t>(at)] + step;
            if (cost >= best[static_cast<size_t>(next)]) continue;
            best[static_cast<size_t>(next)] = cost;
            came[static_cast<size_t>(next)] = at;
            open.push({cost + heuristic(ni, nj), next});
        }
    }
    // The start has no predecessor either, so a goal in the same cell must not be taken for
    // unreachable.
    if (came[static_cast<size_t>(goal)] < 0 && goal != start) return straight();

    std::vector<int> cells;
    // Walks back from the goal; the start still holds -1, which ends the loop.
    for (int at = goal; at >= 0; at = came[static_cast<size_t>(at)]) cells.push_back(at);
    std::reverse(cells.begin(), cells.end());
    // Keep a cell only where the straight line from the last kept one stops being clear.
    std::vector<int> kept = {cells.front()};
    for (size_t k = 1; k < cells.size(); ++k) {
        const int a = kept.back(), b = cells[k];
        const float length = std::hypot(static_cast<float>(a % g.w - b % g.w), static_cast<float>(a / g.w - b / g.w)) * g.cell;
        // When the line to this cell is too long or not clear, the cell before it is kept and
        // becomes the new anchor.
        if (length > kLongestSegment || !clearLine(g, a % g.w, a / g.w, b % g.w, b / g.w)) kept.push_back(cells[k - 1]);
    }
    if (kept.back() != cells.back()) kept.push_back(cells.back());
    // The route begins at the true position instead of the start cell's centre, which is why the
    // loop below skips the first kept cell. It ends at the centre of the goal cell.
    plan.points.push_back(RoutePoint{from, costs_.fieldSpeed});
    for (size_t k = 1; k < kept.size(); ++k) {
        const int c = kept[k];
        const float x = g.cx(c % g.w), z = g.cz(c / g.w);
        plan.points.push_back(RoutePoint{{x, island.HeightAt(x, z), z}, g.road[static_cast<size_t>(c)] ? costs_.roadSpeed : costs_.fieldSpeed});
    }
    plan.found = true;
    return plan;
}

}  // namespace autopilot
