// The autopilot's way across the island between missions: it keeps to the roads where
// they go, never crosses water (bridges are roads), keeps out of the other pads and
// through nothing solid, and finds the same line every time.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/IslandPathfinder.h"
#include "game/world/Island.h"
#include "game/world/IslandGenerator.h"

namespace {

using autopilot::IslandPathfinder;
using autopilot::KeepOut;
using autopilot::RoutePoint;

// Gives the crossing tests the shared island and pathfinder, the keep-out list for a goal pad, and
// the means to walk a planned line and test each sample against trees and props.
class IslandCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island) << IslandGenerator::SharedError();
        pathfinder = IslandPathfinder::Shared();
        ASSERT_NE(pathfinder, nullptr);
    }
    const PadPlacement& Pad(int id) const { return island->placements().pads.at(static_cast<size_t>(id - 1)); }
    // The goal pad is left out because the line has to end on it. The start's own pad stays in the
    // list, which is why the checks below excuse the samples near the start.
    std::vector<KeepOut> OtherPads(int id) const {
        std::vector<KeepOut> out;
        for (const PadPlacement& p : island->placements().pads)
            if (p.id != id) out.push_back({{p.pad.position.x, p.pad.position.z}, 8.5f});
        return out;
    }
    // The line sampled every metre.
    template <class F>
    static void Along(const std::vector<RoutePoint>& line, F&& visit) {
        for (size_t i = 1; i < line.size(); ++i) {
            const talon::Vector3 a = line[i - 1].at, b = line[i].at;
            // At least one step, so a piece shorter than a metre still gives a sample and nothing
            // is divided by zero. A piece of 3.7 m gives 3 samples, at 0, about 1.2 and about 2.5
            // m.
            const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.z - a.z)));
            // The far end is left to the next piece as its first sample, so joints are not counted
            // twice. The very last point of the line is therefore not visited.
            for (int s = 0; s < steps; ++s) visit(glm::mix(a, b, static_cast<float>(s) / steps));
        }
    }

    // Within a truck's half width of a trunk, or inside a building, a fence or a ramp
    // (bridge decks and flat things such as the helipad are driven on).
    bool HitsSomethingSolid(const talon::Vector3& p) const {
        // Distances are taken in plan, with height ignored.
        for (const TreeInstance& t : island->trees())
            if (std::hypot(p.x - t.position.x, p.z - t.position.z) < 1.4f) return true;
        for (const PropPlacement& prop : island->props()) {
            if (prop.kind == "bridge" || prop.size.y < 0.5f) continue;
            // Turns the offset into the prop's own axes so that its sides can be compared
            // directly. With a yaw of 90 degrees, a point 3 away along x gets across 0 and along
            // 3, and is measured against the prop's z size.
            const float a = glm::radians(prop.yaw), dx = p.x - prop.position.x, dz = p.z - prop.position.z;
            const float across = dx * std::cos(a) - dz * std::sin(a), along = dx * std::sin(a) + dz * std::cos(a);
            // The box is grown by 1 on every side for the truck's width: a prop 4 wide blocks up
            // to 3 from its middle.
            if (std::fabs(across) < prop.size.x * 0.5f + 1.0f && std::fabs(along) < prop.size.z * 0.5f + 1.0f) return true;
        }
        return false;
    }

    // Held as a shared pointer to a const island, so tests can read it but not alter it for the
    // others.
    std::shared_ptr<const Island> island;
    const IslandPathfinder* pathfinder = nullptr;
};

struct Crossing {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    int fromPad;  // from its respawn point
    int toPad;
    float minOnRoad;  // share of the line on roads and tracks
};

// Joins the island fixture with the parameter source, which lets TEST_P use the helpers above and
// GetParam together.
class Crossings : public IslandCrossing, public ::testing::WithParamInterface<Crossing> {};

TEST_P(Crossings, KeepToRoadsOffWaterAndOutOfOtherPads) {
    const Crossing& c = GetParam();
    const talon::Vector3 from = Pad(c.fromPad).respawn.position, to = Pad(c.toPad).pad.position;
    const std::vector<RoutePoint> line = pathfinder->Plan(from, to, OtherPads(c.toPad));
    ASSERT_GE(line.size(), 2u);
    EXPECT_LT(std::hypot(line.back().at.x - to.x, line.back().at.z - to.z), 0.5f) << "ends on the pad";
    EXPECT_LT(line.back().maxSpeed, 5.0f) << "and arrives slowly";
    // The samples only set flags and counters, so a bad line gives one failure for each rule
    // instead of one for each metre.
    int metres = 0, onRoad = 0;
    bool wet = false, solid = false, throughPad = false;
    Along(line, [&](const talon::Vector3& p) {
        ++metres;
        if (island->roads().OnRoad(p.x, p.z)) ++onRoad;
        // The respawn point and the pad may themselves stand close to props or water, so the line
        // is not judged within 15 of the start or 6 of the goal.
        const bool nearEnds = std::hypot(p.x - from.x, p.z - from.z) < 15.0f || std::hypot(p.x - to.x, p.z - to.z) < 6.0f;
        // A bridge sample is over water and on a road at once, so only water without road counts
        // as wet.
        if (!nearEnds && island->IsWater(p.x, p.z) && !island->roads().OnRoad(p.x, p.z)) wet = true;
        if (!nearEnds && HitsSomethingSolid(p)) solid = true;
        // The check uses 5 where the planner was given 8.5, so a line that brushes the edge of a
        // keep-out still passes, while one over the pad's middle does not.
        for (const KeepOut& k : OtherPads(c.toPad))
            if (std::hypot(p.x - k.centre.x, p.z - k.centre.y) < 5.0f && std::hypot(p.x - from.x, p.z - from.z) > 15.0f) throughPad = true;
    });
    EXPECT_FALSE(wet) << "crosses water off the bridges";
    EXPECT_FALSE(solid) << "goes through a tree, a building or up a cliff";
    EXPECT_FALSE(throughPad) << "drives over another mission's pad";
    // A share of samples, not of exact length: 70 road samples out of 100 give 0.7. The line has
    // at least two points here, so there is at least one sample to divide by.
    EXPECT_GE(static_cast<float>(onRoad) / static_cast<float>(metres), c.minOnRoad) << onRoad << " of " << metres << " m";
}

INSTANTIATE_TEST_SUITE_P(Island, Crossings,
                         ::testing::Values(Crossing{"DepotToStuntPark", 1, 3, 0.7f},
                                           Crossing{"StuntParkToNorthRoad", 3, 4, 0.7f},
                                           Crossing{"MeadowsToStuntPark", 16, 18, 0.6f},
                                           Crossing{"AcrossTheCreekToTheAirstrip", 11, 22, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions and speeds are compared exactly, without tolerance. Both plans come from the same
// shared pathfinder, so the first call must leave nothing behind that changes the second.
TEST_F(IslandCrossing, TheSameTwoPointsGiveTheSameLine) {
    const talon::Vector3 from = Pad(18).respawn.position, to = Pad(22).pad.position;
    const std::vector<RoutePoint> a = pathfinder->Plan(from, to, OtherPads(22));
    const std::vector<RoutePoint> b = pathfinder->Plan(from, to, OtherPads(22));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].at, b[i].at) << i;
        EXPECT_EQ(a[i].maxSpeed, b[i].maxSpeed) << i;
    }
}

// An empty line is how Plan reports that there is no way, and a negative cost marks ground that
// cannot be driven on.
TEST_F(IslandCrossing, NoWayIntoTheSea) {
    EXPECT_TRUE(pathfinder->Plan(Pad(1).respawn.position, {-1400.0f, 0.0f, -1400.0f}, {}).empty());
    EXPECT_LT(pathfinder->CostAt(-550.0f, -150.0f), 0.0f) << "the middle of Lake Verity";
}

}  // namespace
