// Bodies: kinematic holds and releases, teleports by writing the transform, re-parenting
// of dynamic and kinematic bodies, per-axis freezing and forces in each mode.
#include "PhysicsTestUtil.h"
#include "engine/math/Rotation.h"

namespace talon::testing {
namespace {

class BodyRules : public PhysicsTest {};

// Follows one box through held, moved, released and held again. Gravity stays on throughout, so
// its height shows which state the physics world believes it is in.
TEST_F(BodyRules, KinematicHoldsThenFallsFromRestWhenReleased) {
    Thing box = MakeBox("Box", {0, 10, 0}, {1, 1, 1}, Body::Kinematic);
    Step(20);
    EXPECT_FLOAT_EQ(box.go->transform()->position().y, 10.0f);
    // Scripted moves give it a speed while held ...
    for (int i = 0; i < 5; ++i) {
        // Each move is 0.2 m in a step of 0.02 s, hence 10 m/s; five of them add up to the 1 m
        // checked below.
        box.rb->MovePosition(box.rb->position() + Vector3(0, 0, 0.2f));
        Step(1);
    }
    EXPECT_NEAR(box.rb->velocity().z, 10.0f, 1e-3f);
    EXPECT_NEAR(box.go->transform()->position().z, 1.0f, 1e-4f);
    // ... which it does not keep when let go.
    box.rb->setIsKinematic(false);
    // One step has to run before the speed is read, so that the check sees what the simulation
    // starts from and not just what the setter left.
    Step(1);
    EXPECT_NEAR(box.rb->velocity().z, 0.0f, 1e-4f);
    // With the step above this makes 50 steps of 0.02 s. The exact fall is 4.905 m; updating speed
    // before position in steps of that size would give about 5.003 m, which the tolerance of 0.15
    // allows for.
    Step(49);
    // A free fall of one second.
    EXPECT_NEAR(box.go->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    box.rb->setIsKinematic(true);
    // Read after the switch back to kinematic. The ten steps that follow must not move the box at
    // all, although it was falling fast.
    float y = box.go->transform()->position().y;
    Step(10);
    EXPECT_FLOAT_EQ(box.go->transform()->position().y, y);
}

TEST_F(BodyRules, KinematicMovePushesDynamicBodies) {
    Physics::setGravity({0, 0, 0});
    Thing pusher = MakeBox("Pusher", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    // The pusher's face is at 0.5 and the crate's at 0.7, so contact comes after about two moves
    // of 0.1.
    Thing crate = MakeBox("Crate", {1.2f, 0, 0}, {1, 1, 1}, Body::Dynamic);
    for (int i = 0; i < 30; ++i) {
        pusher.rb->MovePosition(pusher.rb->position() + Vector3(0.1f, 0, 0));
        Step(1);
    }
    // The pusher ends near x = 3 with its face at 3.5. A crate that was merely overlapped, and not
    // pushed, would still be at 1.2.
    EXPECT_GT(crate.go->transform()->position().x, 3.0f);
    EXPECT_TRUE(crate.log->has("CollisionEnter:Pusher"));
}

TEST_F(BodyRules, WritingTheTransformTeleportsAndKeepsVelocity) {
    Physics::setGravity({0, 0, 0});
    // No body is asked for, so the wall is static scenery. Its near face is at z = 4.75, between
    // the car's start and the place it is teleported to.
    Thing wall = MakeBox("Wall", {0, 0, 5}, {10, 10, 0.5f});
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    car.rb->setVelocity({0, 0, 3});
    Step(5);
    // Straight through the wall: no sweep, so no contact on the way.
    car.go->transform()->setPosition({0, 0, 10});
    Step(1);
    // The step after the write starts from the new place with the old speed: 10 + 3 * 0.02 =
    // 10.06.
    EXPECT_NEAR(car.go->transform()->position().z, 10.0f + 3.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(car.rb->velocity().z, 3.0f, 1e-4f);
    EXPECT_TRUE(wall.log->events.empty());
    // Rotation writes teleport too.
    car.go->transform()->setRotation(Euler(0, 90, 0));
    Step(1);
    EXPECT_NEAR(Angle(car.go->transform()->rotation(), Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(BodyRules, RigidbodyPositionTeleportsAtOnce) {
    Thing box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    box.rb->setPosition({4, 5, 6});
    // No step runs in between: both the transform and the body must report the new position
    // straight after the call.
    EXPECT_EQ(box.go->transform()->position(), Vector3(4, 5, 6));
    EXPECT_EQ(box.rb->position(), Vector3(4, 5, 6));
}

// One row per kind of body; the name becomes the test's suffix, so it may hold only letters,
// digits and underscores.
struct ParentCase {
    const char* name;
    Body body;
    bool carried;  // follows its parent's moves
};

class Reparenting : public BodyRules, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(Reparenting, DynamicStaysKinematicIsCarried) {
    Physics::setGravity({0, 0, 0});
    GameObject* truck = GameObject::Create("Truck");
    Thing load = MakeBox("Load", {0, 0, 0}, {1, 1, 1}, GetParam().body, false, 0, truck->transform());
    // The truck is at the origin, so the local offset is also the world position. The step then
    // settles the load before the truck starts to move.
    load.go->transform()->setLocalPosition({0, 2, 0});
    Step(1);
    for (int i = 0; i < 10; ++i) {
        truck->transform()->setPosition(truck->transform()->position() + Vector3(1, 0, 0));
        Step(1);
    }
    Vector3 p = load.go->transform()->position();
    // Ten moves of 1 m: a kinematic load ends at 10, a dynamic one stays at 0 because the
    // simulation, not the parent, decides where it is.
    EXPECT_NEAR(p.x, GetParam().carried ? 10.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    // Detaching keeps the world pose either way.
    load.go->transform()->SetParent(nullptr);
    // The step matters: a body still holding a pose relative to the old parent would jump here. p
    // was read before detaching and is the pose to keep.
    Step(1);
    EXPECT_NEAR(load.go->transform()->position().x, p.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Reparenting,
                         ::testing::Values(ParentCase{"Dynamic", Body::Dynamic, false},
                                           ParentCase{"Kinematic", Body::Kinematic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyRules, ParentingADynamicBodyTeleportsItOnce) {
    Physics::setGravity({0, 0, 0});
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->setPosition({20, 0, 0});
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    Step(1);
    // The car first moves under the truck, then its local offset is written. Together they mean
    // world (20, 0, -3), which the next step must hand to the body.
    car.go->transform()->SetParent(truck->transform(), false);
    car.go->transform()->setLocalPosition({0, 0, -3});
    Step(1);
    EXPECT_NEAR(car.rb->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(car.rb->position().z, -3.0f, 1e-3f);
    // From then on the truck moving does not drag it along.
    truck->transform()->setPosition({30, 0, 0});
    // Two steps, so that a late pull towards the truck would show as well. Staying at x = 20 means
    // the car's local x is now -10.
    Step(2);
    EXPECT_NEAR(car.go->transform()->position().x, 20.0f, 1e-3f);
}

TEST_F(BodyRules, FrozenAxesDoNotTurn) {
    Physics::setGravity({0, 0, 0});
    Thing box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    box.rb->setAngularDrag(0.0f);
    box.rb->setConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // VelocityChange leaves inertia out, so the free y axis gets exactly 5 while x and z get
    // nothing. Angular drag is off so that it can't eat into the 5.
    box.rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Step(1);
    Vector3 w = box.rb->angularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    EXPECT_NEAR(w.y, 5.0f, 1e-3f);
    box.rb->setFreezeRotation(true);
    // With rotation frozen altogether the impulse must be dropped. The spin of 5 from before is
    // still what the body reports, as no step has run since.
    box.rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
    EXPECT_TRUE(box.rb->freezeRotation());
    EXPECT_NEAR(box.rb->angularVelocity().y, 5.0f, 1e-3f);
}

// One row per force mode. The expected values tell apart which modes divide by mass and which
// multiply by the step time.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for 10 units on a 2 kg body
};

class Forces : public BodyRules, public ::testing::WithParamInterface<ForceCase> {};

// Ten units on 2 kg for one step of 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration skips
// the mass and gives 0.2, Impulse skips the time and gives 5, VelocityChange skips both and gives
// 10.
TEST_P(Forces, ModesScaleByMassAndTime) {
    Physics::setGravity({0, 0, 0});
    Thing box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    box.rb->setMass(2.0f);
    box.rb->AddForce({10, 0, 0}, GetParam().mode);
    Step(1);
    EXPECT_NEAR(box.rb->velocity().x, GetParam().expectedVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyRules, RelativeTorqueImpulseTurnsAboutTheBodysOwnAxes) {
    Physics::setGravity({0, 0, 0});
    Thing box = MakeBox("Box", {0, 0, 0}, {2, 2, 2}, Body::Dynamic);
    box.go->transform()->setRotation(Euler(0, 90, 0));
    box.rb->setMass(6.0f);
    Step(1);
    // A 2 m cube of 6 kg: I = 6 / 12 * (4 + 4) = 4 about every axis.
    box.rb->AddRelativeTorque({2, 0, 0}, ForceMode::Impulse);
    // Read without a step, since an impulse changes the spin at once: 2 / 4 = 0.5 rad/s.
    Vector3 w = box.rb->angularVelocity();
    // The body's +x is the world's -z after the quarter turn.
    EXPECT_NEAR(w.z, -0.5f, 1e-3f);
    // This is where the 0.5 would turn up if the torque were taken in world axes.
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
}

TEST_F(BodyRules, AngularSpeedIsCapped) {
    Physics::setGravity({0, 0, 0});
    Thing box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    // Without drag, the drop from 50 to 7 can come from the cap alone.
    box.rb->setAngularDrag(0.0f);
    box.rb->setAngularVelocity({0, 50, 0});
    Step(1);
    EXPECT_NEAR(glm::length(box.rb->angularVelocity()), 7.0f, 1e-3f);
}

TEST_F(BodyRules, CenterOfMassMovesThePivotNotTheObject) {
    Physics::setGravity({0, 0, 0});
    Thing box = MakeBox("Box", {1, 2, 3}, {1, 1, 1}, Body::Dynamic);
    box.rb->setCenterOfMass({0, -0.4f, 0});
    Step(1);
    EXPECT_NEAR(box.go->transform()->position().y, 2.0f, 1e-5f);
    // Object at y = 2 plus the local offset of -0.4. The transform above must still read 2: the
    // offset moves the point the body turns about, not the box.
    EXPECT_NEAR(box.rb->worldCenterOfMass().y, 1.6f, 1e-5f);
}

TEST_F(BodyRules, BallJointHoldsARodToItsPivot) {
    Thing rod = MakeBox("Rod", {1, 0, 0}, {2, 0.1f, 0.1f}, Body::Dynamic);
    auto* joint = rod.go->AddComponent<BallJoint>();
    joint->anchor = {-1, 0, 0};  // the rod's end, at the world origin
    float worst = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        // The pivot is the world origin, so the length of the rod end's world position is the
        // joint's error. The largest value over the 100 steps is kept, because a brief stretch in
        // mid-swing would be gone by the end.
        worst = std::max(worst, glm::length(rod.go->transform()->TransformPoint({-1, 0, 0})));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(rod.go->transform()->position().y, -0.3f);  // it swung down
}

// A paused game that changes scenes (time standing still, so no step runs) must not keep each
// unloaded scene's bodies and shapes until the next step.
TEST_F(BodyRules, RemovedObjectsAreFreedWhileTimeStandsStill) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    MakeBox("Ground", {0, -1, 0}, {50, 1, 50});
    Step(1);
    // The baseline includes the ground, which stays. It is taken after a step, so nothing is still
    // waiting to be built.
    const int held = world.heldObjectCount();
    Time::timeScale = 0.0f;
    for (int scene = 0; scene < 5; ++scene) {
        std::vector<GameObject*> made;
        // Odd crates get a dynamic body and even ones are plain scenery, so both kinds of object
        // have to be released.
        for (int i = 0; i < 20; ++i)
            made.push_back(MakeBox("Crate", {float(i), 2, 0}, {1, 1, 1}, i % 2 ? Body::Dynamic : Body::None).go);
        world.Flush();  // built at once, as a query or a body's velocity would build them
        for (GameObject* go : made) Destroy(go);
        // With the time scale at 0 this runs a frame but no physics step, so the cleanup has to
        // happen in the frame itself. Otherwise five scenes would leave up to 100 crates behind.
        Step(1);
    }
    const int afterwards = world.heldObjectCount();
    // Put back before the check, because the time scale is a static that other code reads too.
    Time::timeScale = 1.0f;
    EXPECT_EQ(afterwards, held) << "objects of destroyed things kept until time runs again";
}

}  // namespace
}  // namespace talon::testing
