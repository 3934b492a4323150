// The autopilot's ground routes on the real island: over a bridge on its deck, along the
// road where the road leads the way, round trees across open country, and a straight line
// (not found) when the goal is out at sea.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/GroundPlanner.h"
#include "game/world/Island.h"
#include "game/world/IslandGenerator.h"

namespace {

using autopilot::GroundPlanner;

class GroundRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island);
        planner = std::make_unique<GroundPlanner>(island);
    }
    talon::Vector3 Ground(float x, float z) const { return {x, island->HeightAt(x, z), z}; }
    // Every metre of the route's straight pieces, `check` must hold.
    template <class F>
    void EveryMetre(const autopilot::GroundPlan& plan, F check) const {
        for (size_t i = 1; i < plan.points.size(); ++i) {
            const talon::Vector3 a = plan.points[i - 1].at, b = plan.points[i].at;
            const int steps = std::max(1, static_cast<int>(glm::length(b - a)));
            for (int k = 0; k <= steps; ++k) check(glm::mix(a, b, static_cast<float>(k) / steps));
        }
    }

    std::shared_ptr<const Island> island;
    std::unique_ptr<GroundPlanner> planner;
};

TEST_F(GroundRoutes, ARiverIsCrossedOnTheBridgeDeck) {
    const autopilot::GroundPlan plan = planner->Plan(Ground(-80, 200), Ground(-108, 345));
    ASSERT_TRUE(plan.found);
    int overWater = 0;
    EveryMetre(plan, [&](const talon::Vector3& p) {
        if (!island->IsWater(p.x, p.z)) return;
        ++overWater;
        EXPECT_TRUE(island->roads().OnRoad(p.x, p.z)) << "in the river at " << p.x << ", " << p.z;
    });
    EXPECT_GT(overWater, 20) << "the way north is over the Talon bridge";
}

TEST_F(GroundRoutes, AcrossOpenCountryTheRouteKeepsClearOfTrunks) {
    const autopilot::GroundPlan plan = planner->Plan(Ground(-160, 812), Ground(35, 700));
    ASSERT_TRUE(plan.found);
    EveryMetre(plan, [&](const talon::Vector3& p) {
        EXPECT_FALSE(island->IsWater(p.x, p.z));
        for (const TreeInstance& tree : island->trees())
            if (std::fabs(tree.position.x - p.x) < 3.0f && std::fabs(tree.position.z - p.z) < 3.0f)
                ADD_FAILURE() << "by a tree at " << tree.position.x << ", " << tree.position.z;
    });
}

TEST_F(GroundRoutes, AlongTheRoadWhenTheRoadLeadsTheWay) {
    // Heliport Drive to the North Road junction and north along it.
    const autopilot::GroundPlan plan = planner->Plan(Ground(-95, 514), Ground(-180, 650));
    ASSERT_TRUE(plan.found);
    int on = 0, all = 0;
    EveryMetre(plan, [&](const talon::Vector3& p) {
        ++all;
        on += island->roads().OnRoad(p.x, p.z) ? 1 : 0;
    });
    EXPECT_GT(on, all / 2);
}

TEST_F(GroundRoutes, AGoalOutAtSeaIsNotFound) {
    const autopilot::GroundPlan plan = planner->Plan(Ground(-40, 520), {-40.0f, 0.0f, 1480.0f});
    EXPECT_FALSE(plan.found);
    ASSERT_EQ(plan.points.size(), 2u);
}

}  // namespace
