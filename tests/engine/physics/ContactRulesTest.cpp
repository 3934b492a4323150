// Collision events carry the other collider (and its body's object) and the impact speed
// measured before the step that brought the two together.
#include <cmath>

#include "PhysicsTestUtil.h"

namespace talon::testing {
namespace {

class ContactRules : public PhysicsTest {};

// One row per drop height, named for the test's suffix.
struct DropCase {
    const char* name;
    float height;  // of the ball's lowest point above the ground
};

class DropSpeed : public ContactRules, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropSpeed, ImpactSpeedIsTheFallSpeed) {
    float h = GetParam().height;
    Thing ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The centre starts one radius higher than h, so the lowest point falls exactly h to the
    // ground's top at y = 0.
    Thing ball = MakeSphere("Ball", {0, 0.5f + h, 0}, 0.5f);
    // Fall time in steps, plus ten for landing and resting. For 1 m that is 0.45 s, or 22 steps,
    // and 32 in all; for 5 m it is 60.
    Step(static_cast<int>(std::sqrt(2 * h / 9.81f) / 0.02f) + 10);
    ASSERT_EQ(ball.log->count("CollisionEnter:Ground"), 1);
    ASSERT_EQ(ground.log->count("CollisionEnter:Ball"), 1);
    // From v * v = 2 * g * h: about 4.43 m/s for 1 m and 9.9 m/s for 5 m. A speed read after the
    // collision was solved would be close to 0.
    float expected = std::sqrt(2 * 9.81f * h);
    EXPECT_NEAR(ball.log->enterSpeeds[0], expected, 0.08f * expected + 0.2f);
    EXPECT_FLOAT_EQ(ball.log->enterSpeeds[0], ground.log->enterSpeeds[0]);
    EXPECT_EQ(ground.log->collisionObjects[0], "Ball");
    // Resting on the ground it keeps touching: a stay every step, no exit.
    EXPECT_TRUE(ball.log->has("CollisionStay:Ground"));
    EXPECT_FALSE(ball.log->has("CollisionExit:Ground"));
}

INSTANTIATE_TEST_SUITE_P(Heights, DropSpeed,
                         ::testing::Values(DropCase{"OneMetre", 1.0f}, DropCase{"FiveMetres", 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRules, OtherObjectIsTheBodyOfAChildCollider) {
    Physics::setGravity({0, 0, 0});
    Thing wall = MakeBox("Wall", {0, 0, 5}, {10, 10, 1});
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    // The bumper has a collider but no body of its own, so it belongs to the car's. Its front is
    // at z = 1.5 and the wall's face at 4.5; 3 m at 8 m/s take about 19 of the 40 steps.
    GameObject* bumper = GameObject::Create("Bumper", car.go->transform());
    bumper->transform()->setLocalPosition({0, 0, 1});
    bumper->AddComponent<BoxCollider>()->setSize({1, 0.5f, 1});
    car.rb->setVelocity({0, 0, 8});
    Step(40);
    ASSERT_EQ(wall.log->count("CollisionEnter:Bumper"), 1);
    // The event names the collider that touched, Bumper, while the collision's object is the one
    // that owns the body, Car.
    EXPECT_EQ(wall.log->collisionObjects[0], "Car");
    EXPECT_NEAR(wall.log->enterSpeeds[0], 8.0f, 0.5f);
    EXPECT_TRUE(car.log->has("CollisionEnter:Wall"));
}

TEST_F(ContactRules, SeparationSendsExit) {
    Physics::setGravity({0, 0, 0});
    Thing a = MakeBox("A", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    Thing b = MakeBox("B", {1.5f, 0, 0}, {1, 1, 1}, Body::Dynamic);
    // The gap is 0.5 m, closed in 0.25 s, so the 30 steps leave plenty of time for the contact.
    a.rb->setVelocity({2, 0, 0});
    Step(30);
    EXPECT_TRUE(a.log->has("CollisionEnter:B"));
    // An elastic-free push leaves them drifting apart or together; pull B away for good.
    b.rb->setVelocity({10, 0, 0});
    a.rb->setVelocity({-10, 0, 0});
    Step(10);
    // One exit whichever way the push went: if the boxes had already drifted apart it was sent
    // then, otherwise it comes now.
    EXPECT_EQ(a.log->count("CollisionExit:B"), 1);
    EXPECT_EQ(b.log->count("CollisionExit:A"), 1);
}

TEST_F(ContactRules, KinematicAndStaticThingsDoNotReportToEachOther) {
    Thing ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The prop's underside is at -0.1, so it overlaps the ground by 0.1 from the start. Silence
    // therefore comes from the pairing rule and not from a gap.
    Thing prop = MakeBox("Prop", {0, 0.4f, 0}, {1, 1, 1}, Body::Kinematic);
    Step(5);
    EXPECT_TRUE(ground.log->events.empty());
    EXPECT_TRUE(prop.log->events.empty());
}

TEST_F(ContactRules, LayerMatrixLetsLayersPassThrough) {
    Physics::IgnoreLayerCollision(8, 9);
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, Body::None, false, 9);
    Thing ball = MakeSphere("Ball", {0, 1, 0}, 0.5f, Body::Dynamic, 8);
    Step(50);
    // One second of free fall takes the ball from 1 to about -3.9. Had the ground stopped it, it
    // would rest at 0.5.
    EXPECT_LT(ball.go->transform()->position().y, -2.0f);
    EXPECT_TRUE(ball.log->events.empty());
    // Asked with the layers swapped: ignoring a pair works in both directions, and the mask of
    // layer 8 loses bit 9.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics::CollisionMaskOf(8) & (1 << 9), 0);
}

TEST_F(ContactRules, IgnoredColliderPairPassesThrough) {
    Thing ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Thing ball = MakeSphere("Ball", {0, 1, 0}, 0.5f);
    // Both objects are on layer 0, which normally collides with itself, so this exception between
    // two colliders is all that lets the ball through.
    Physics::IgnoreCollision(ground.collider, ball.collider);
    Step(50);
    EXPECT_LT(ball.go->transform()->position().y, -2.0f);
}

}  // namespace
}  // namespace talon::testing
