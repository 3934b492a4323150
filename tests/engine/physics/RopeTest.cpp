// The rope: laid along its spline, paid out and reeled in within its link counts, and
// towing a car round a bend behind a truck without coming apart.
#include "VehicleTestUtil.h"
#include "engine/physics/Rope.h"

namespace talon::testing {
namespace {

// Builds ropes from control points and steps the physics world to check their link counts, stretch
// and motion. MakeRope returns a rope with its points set but Regenerate not yet called: a test
// first sets lengths, limits and the towed body, then regenerates, then makes the last link
// kinematic to hold that end. Links run from the first control point to the last, so index 0 is
// the free or towed end and linkCount() - 1 the root. Stretch under load is sampled after each
// step, since a peak may be gone by the end of a run.
class RopeTest : public PhysicsTest {
protected:
    // A rope object with control points at the given world positions.
    Rope* MakeRope(const std::vector<Vector3>& points, Transform* parent = nullptr) {
        // The control points go under a separate spline object without a parent, so a moving
        // parent of the rope does not carry them along.
        GameObject* go = GameObject::Create("Rope", parent);
        GameObject* spline = GameObject::Create("Spline");
        auto* rope = go->AddComponent<Rope>();
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = GameObject::Create("P" + std::to_string(i), spline->transform());
            p->transform()->setPosition(points[i]);
            rope->controlPoints.push_back(p->transform());
        }
        return rope;
    }
};

TEST_F(RopeTest, LinksLieAlongTheSplineWithinTheirCounts) {
    // The straight distances are 2 and about 2.83, together 4.83, which is 9.7 links of 0.5; a
    // curve through the points is longer, hence 10 to 14. The first link's centre lies half a
    // link, 0.25, from the first point.
    Rope* rope = MakeRope({{0, 5, 0}, {2, 5, 0}, {4, 5, 2}});
    rope->linkLength = 0.5f;
    rope->Regenerate();
    EXPECT_GE(rope->linkCount(), 10);
    EXPECT_LE(rope->linkCount(), 14);
    EXPECT_NEAR(glm::length(rope->links().front()->transform()->position() - Vector3(0, 5, 0)), 0.25f, 0.1f);
    for (int i = 0; i < rope->linkCount(); ++i) EXPECT_NE(rope->LinkBody(i), nullptr);
    EXPECT_LT(rope->LargestStretch(), 0.05f);
    // A limit of 4 cuts the ten or more links to exactly 4. The later minimum of 20 raises the
    // count instead, and the maximum has to go up with it because 4 is still set.
    rope->maxLinkCount = 4;
    rope->Regenerate();
    EXPECT_EQ(rope->linkCount(), 4);
    rope->minLinkCount = 20;
    rope->maxLinkCount = 40;
    rope->Regenerate();
    EXPECT_EQ(rope->linkCount(), 20);
}

TEST_F(RopeTest, HangsFromAKinematicRootWithoutStretching) {
    Rope* rope = MakeRope({{3, 2, 0}, {0, 8, 0}});
    rope->Regenerate();
    // The last link sits at the upper point, (0, 8, 0). The rope is about 6.7 long, so hanging
    // straight its free end comes to x = 0 and a height of about 1.3.
    rope->LinkBody(rope->linkCount() - 1)->setIsKinematic(true);
    float worst = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Step(1);
        worst = std::max(worst, rope->LargestStretch());
    }
    EXPECT_LT(worst, 0.05f);
    // It swung down below its root.
    Vector3 low = rope->links().front()->transform()->position();
    EXPECT_LT(std::abs(low.x), 1.0f);
    EXPECT_LT(low.y, 3.0f);
}

TEST_F(RopeTest, PaysOutAndReelsInBetweenItsLinkCounts) {
    Physics::setGravity({0, 0, 0});
    Rope* rope = MakeRope({{0, 5, 0}, {0, 5, 3}});
    rope->canResize = true;
    rope->minLinkCount = 3;
    rope->maxLinkCount = 9;
    rope->velocityAcceleration = 4.0f;
    rope->velocityDampening = 4.0f;
    rope->Regenerate();
    rope->LinkBody(rope->linkCount() - 1)->setIsKinematic(true);
    int start = rope->linkCount();
    // This is a target speed that the rope accelerates towards, so after 50 steps (1 s)
    // currentSpeed is checked against 1.5 and not against the full 2.
    rope->velocity = 2.0f;
    Step(50);
    EXPECT_GT(rope->linkCount(), start);
    EXPECT_GT(rope->currentSpeed(), 1.5f);
    // Long enough to run into the limit: the count must stop at 9, and later at 3, while velocity
    // still asks for more.
    Step(200);
    EXPECT_EQ(rope->linkCount(), 9);
    rope->velocity = -2.0f;
    Step(300);
    EXPECT_EQ(rope->linkCount(), 3);
    rope->velocity = 0.0f;
    Step(50);
    EXPECT_FLOAT_EQ(rope->currentSpeed(), 0.0f);
    for (int i = 0; i < rope->linkCount(); ++i) EXPECT_TRUE(finite(rope->links()[i]->transform()->position()));
}

TEST_F(RopeTest, TowsACarRoundABend) {
    MakeFlatGround(1000);
    TestTruck truck = MakeTestTruck({0, 1, 0});
    TestTruck towed = MakeTestTruck({0, 1, -12}, 2);
    towed.go->setName("Towed");
    Step(20);
    // Hitched from the towed car's front to the truck's tail; the root is held at the hitch.
    Rope* rope = MakeRope({towed.go->transform()->TransformPoint({0, 0.2f, 2.7f}),
                           truck.go->transform()->TransformPoint({0, 0.2f, -2.7f})},
                          truck.go->transform());
    // Ties the end at the first control point to the towed car; set before Regenerate, which
    // builds the links.
    rope->startBody = towed.rb;
    rope->linkLength = 0.5f;
    rope->Regenerate();
    rope->LinkBody(rope->linkCount() - 1)->setIsKinematic(true);
    float worstStretch = 0.0f, fastestLink = 0.0f, farthest = 0.0f;
    // Steps of 0.02 s, so 5 s is 250 steps. The commands are set once per leg, and the worst
    // values carry over all three legs.
    auto drive = [&](float motor, float steer, float seconds) {
        truck.vehicle->SetCommands({steer, motor, 0, 0, 15.0f});
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Step(1);
            worstStretch = std::max(worstStretch, rope->LargestStretch());
            for (int k = 0; k < rope->linkCount(); ++k)
                fastestLink = std::max(fastestLink, glm::length(rope->LinkBody(k)->velocity()));
            farthest = std::max(farthest, glm::distance(truck.go->transform()->position(), towed.go->transform()->position()));
        }
    };
    drive(0.6f, 0.0f, 5.0f);
    drive(0.6f, 0.7f, 6.0f);
    drive(0.6f, 0.0f, 3.0f);
    Vector3 p = towed.go->transform()->position();
    // std::max keeps its first argument when the second is NaN, so the running maxima would hide a
    // simulation that blew up; this check catches it.
    ASSERT_TRUE(finite(p));
    // The truck turned about; the car came round the bend behind it, facing its way.
    EXPECT_GT(truck.go->transform()->eulerAngles().y, 150.0f);
    EXPECT_GT(p.x, 5.0f);
    EXPECT_LT(Angle(towed.go->transform()->rotation(), truck.go->transform()->rotation()), 30.0f);
    // The cars start 12 apart; 2 more is the slack allowed for the rope.
    EXPECT_LT(farthest, 12.0f + 2.0f);
    EXPECT_LT(worstStretch, 0.15f);
    EXPECT_LT(fastestLink, 25.0f);
    EXPECT_GT(towed.go->transform()->up().y, 0.9f);
}

TEST_F(RopeTest, ACarTowedFromBelowTheTrucksObjectKeepsItsOwnWheels) {
    MakeFlatGround(1000);
    TestTruck truck = MakeTestTruck({0, 1, 0});
    TestTruck towed = MakeTestTruck({0, 1, -10}, 2);
    // The towed car and its rope ride below the truck, as a hitched load does.
    GameObject* hitch = GameObject::Create("Hitch", truck.go->transform());
    hitch->transform()->setLocalPosition({0, 0.2f, -2.7f});
    towed.go->transform()->SetParent(hitch->transform(), true);
    Rope* rope = MakeRope({towed.go->transform()->TransformPoint({0, 0.2f, 2.7f}), hitch->transform()->position()}, hitch->transform());
    rope->startBody = towed.rb;
    rope->Regenerate();
    rope->LinkBody(rope->linkCount() - 1)->setIsKinematic(true);
    Step(20);
    // Ten wheels now lie below the truck's object, so a search that went on into the towed car
    // would count 10 here.
    EXPECT_EQ(truck.vehicle->wheelCount(), 6) << "the towed car's wheels are not the truck's";
    EXPECT_EQ(towed.vehicle->wheelCount(), 4);
    truck.vehicle->SetCommands({0.0f, 0.6f, 0, 0, 10.0f});
    float worstStretch = 0.0f;
    for (int i = 0; i < 250; ++i) {
        Step(1);
        worstStretch = std::max(worstStretch, rope->LargestStretch());
    }
    // It started at z = -10, so passing 0 means it was moved more than 10 units in the 5 s of
    // driving.
    EXPECT_GT(towed.go->transform()->position().z, 0.0f) << "pulled along on the rope, not carried";
    EXPECT_LT(glm::distance(truck.go->transform()->position(), towed.go->transform()->position()), 10.0f + 2.0f);
    EXPECT_LT(worstStretch, 0.15f);
    EXPECT_GT(towed.go->transform()->up().y, 0.9f);
}

}  // namespace
}  // namespace talon::testing
