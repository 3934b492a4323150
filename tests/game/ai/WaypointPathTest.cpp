// Waypoint paths: the holder chains the route groups on its points (closed into a circuit
// on request) so that an AI car drives it for ever or stops at its end; the speed scaling;
// and the building operations (new points named w1, w2, ...; the guide walls).
#include <gtest/gtest.h>

#include "AIFixture.h"
#include "game/ai/LightoWallBuilder.h"
#include "game/ai/Waypoint.h"
#include "game/ai/Waypoints_Holder.h"

using ai_test::AITest;
using ai_test::Car;
using talon::Json;

namespace {

constexpr int kRaceMission = 6;

// Four points at the corners of a 40 m square ahead of the car, each carrying a route group.
Json SquarePath(bool circle, bool speeds = false) {
    // From the car's start at the origin the open path is 30 + 40 + 40 + 40 = 150 m long; closing
    // it adds the 40 m side from w4 back to w1.
    const float corners[4][2] = {{0, 30}, {40, 30}, {40, 70}, {0, 70}};
    Json points = Json::array(), names = Json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "w" + std::to_string(i + 1);
        points.push_back({{"name", name},
                          {"position", {corners[i][0], 0.5, corners[i][1]}},
                          {"components", {{{"type", "Waypoint"}, {"percentspeed", 50.0 + 10 * i}}, {{"type", "AIChecks"}, {"minDistanceOK", 8.0}}}},
                          {"children", {{{"name", "p"}}}}});
        // The names carry the parent, as in "Route/w1", and their order in this list is the order
        // in which the holder chains the groups.
        names.push_back("Route/" + name);
    }
    Json holder = {{"type", "Waypoints_Holder"}, {"checksMod", true}, {"circleChecks", circle}, {"waypoints", names},
                   {"useInreaseSpeed", speeds}, {"increaseX", 2.0}};
    return {{"name", "Route"}, {"components", {holder}}, {"children", points}};
}

AIChecks* Group(int i) { return talon::GameObject::Find("w" + std::to_string(i))->GetComponent<AIChecks>(); }

TEST_F(AITest, AHolderChainsItsGroupsIntoARouteClosedOnRequest) {
    for (bool circle : {false, true}) {
        // A fresh world for each form of the path, because the car and the links of the previous
        // pass must not carry over.
        SetUp();
        Build(kRaceMission, Config::stepInGame, {SquarePath(circle), Car({{"firstCheck", "Route/w1"}})});
        EXPECT_EQ(Group(1)->nextId.get(), Group(2));
        EXPECT_EQ(Group(3)->nextId.get(), Group(4));
        EXPECT_EQ(Group(4)->nextId.get(), circle ? Group(1) : nullptr);
        // Long enough for the open path if the car averages about 4 m/s over its 150 m. On the
        // circuit, w4 leads back to w1, so no group ends the route.
        Seconds(40.0f);
        EXPECT_EQ(CarBrain()->isFinnish, !circle) << (circle ? "a circuit is driven for ever" : "an open path ends");
        TearDown();
    }
}

TEST_F(AITest, TheSpeedsAreScaledEveryFrameFromTheirLaidOutValues) {
    // The array is spelled out because braces around a single Json value can be taken as a copy of
    // that value instead of a list holding it.
    talon::GameObject* root = Build(kRaceMission, Config::stepInGame, Json::array({SquarePath(false, true)}));
    auto* holder = root->transform()->Find("Route")->gameObject()->GetComponent<Waypoints_Holder>();
    EXPECT_EQ(holder->speeds, (std::vector<float>{50, 60, 70, 80}));
    holder->increaseX = 1.5f;
    Frames(1);
    // The factor applies to the laid-out speed: 80 x 1.5 = 120. Scaling the previous result, 80 x
    // 2 = 160, would give 240 and grow with every frame.
    EXPECT_FLOAT_EQ(holder->waypoints[3]->percentspeed, 120.0f);
}

TEST_F(AITest, NewPointsAreNamedInOrderAndWallsJoinConsecutivePoints) {
    talon::GameObject* root = talon::GameObject::Create("Path");
    root->transform()->setPosition({5, 0, 5});
    auto* holder = root->AddComponent<Waypoints_Holder>();
    holder->addwaypoint(false);
    ASSERT_EQ(holder->waypoints.size(), 1u);
    EXPECT_EQ(holder->waypoints[0]->gameObject()->name(), "w1");
    EXPECT_EQ(holder->waypoints[0]->transform()->position(), talon::Vector3(5, 0, 5)) << "the first point sits on the holder";
    // checkRay adds w2 at the given position, so the next addwaypoint makes w3 and places it there
    // rather than on the holder.
    holder->checkRay({5, 0, 25});
    holder->addwaypoint(false);
    EXPECT_EQ(holder->waypoints[2]->gameObject()->name(), "w3");
    EXPECT_EQ(holder->waypoints[2]->transform()->position(), talon::Vector3(5, 0, 25)) << "on the last point";
    auto* walls = root->AddComponent<LightoWallBuilder>();
    walls->wayholder = holder;
    // An open path of n points has n - 1 walls, and a loop adds the one from the last point back
    // to the first. The larger counts come first because resize below can only cut the list
    // usefully: growing it again would add null entries.
    struct Case {
        size_t points;
        bool loop;
        size_t walls;
    } cases[] = {{3, false, 2}, {3, true, 3}, {1, false, 0}, {1, true, 1}};
    for (const Case& c : cases) {
        holder->waypoints.resize(c.points);
        walls->loopWall = c.loop;
        // The walls of the previous case go first, so that the count below is of this case alone.
        walls->DeleteWalls();
        walls->BuildWalls();
        EXPECT_EQ(walls->walls.size(), c.walls) << c.points << " points, loop " << c.loop;
    }
    // This reads the walls left by the last case, one looped point, so that case must stay last.
    // The wall runs from the point to itself, hence the zero length.
    EXPECT_FLOAT_EQ(walls->walls[0]->transform()->localScale().z, 0.0f) << "one point, looped: a wall of length 0";
    holder->deleteallwaypoints();
    EXPECT_TRUE(holder->waypoints.empty());
}

}  // namespace
