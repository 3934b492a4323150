// Objects switched by distance on the refresh tick: the three markers against the object
// distance (measured |dx| + |dz|), groups under a parent, and the world border.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/world/DistanceObject.h"
#include "game/world/ManageLimit.h"
#include "game/world/ManageObject.h"
#include "game/world/ManageObjectDetail.h"

using namespace talon;

namespace {

// Checks the managers that switch scene objects on and off by their distance from the truck, which
// they do only on frames where Config::refreshObjectQuality is raised. A test places marked
// objects and the object named Player, adds a manager, sets Config::ObjectDistance and calls Tick,
// then reads the active flags. Config is global like the engine, so both are reset before and
// after each test. The edges differ: single markers include the exact distance, while groups
// exclude it.
class DistanceActivation : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
        player_ = GameObject::Create("Player");
    }
    void TearDown() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
    }
    // Objects are usually made in the opposite state to the one expected, so a manager that does
    // nothing fails the test.
    template <class Marker>
    GameObject* Marked(const char* name, Vector3 at, bool active = true) {
        GameObject* o = GameObject::Create(name);
        o->transform()->setPosition(at);
        o->AddComponent<Marker>();
        o->SetActive(active);
        return o;
    }
    // One frame with the tick raised, as the quality manager raises it.
    static void Tick() {
        Config::refreshObjectQuality = true;
        Engine::Get().Frame(1.0f / 60.0f);
        // Lowered again straight after the frame, so a plain Frame call that follows counts as one
        // without a tick.
        Config::refreshObjectQuality = false;
    }
    // Engine Reset destroys the object behind this pointer, so a test that resets again must make
    // a new Player before using it.
    GameObject* player_ = nullptr;
};

// The measure is |dx| + |dz|: 400 + 150 = 550 is beyond 500 although the straight line is 427, and
// 300 + 200 = 500 still counts as inside. Small objects have a shorter reach of their own, 100 at
// an object distance of 300 and 200 at 600.
TEST_F(DistanceActivation, MarkersFollowTheFastDistanceAtEachLevel) {
    struct Case {
        const char* what;
        float objectDistance;
        Vector3 at;
        bool mini;
        bool expectOn;
    } cases[] = {
        {"427 m straight but 550 by |dx|+|dz|", 500, {400, 0, 150}, false, false},
        {"exactly at the distance", 500, {300, 50, -200}, false, true},
        {"height does not count", 300, {0, 900, 299}, false, true},
        {"small object, 200 m, Low (100)", 300, {-200, 0, 0}, true, false},
        {"small object, 200 m, High (200, inclusive)", 600, {-200, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        Engine::Get().Reset();
        player_ = GameObject::Create("Player");
        // The truck stands away from the origin and the objects are shifted by the same x and z,
        // so measuring from the world's origin instead of from the truck would give wrong answers.
        player_->transform()->setPosition({10, 3, -20});
        GameObject* o = c.mini ? Marked<DistanceObjectMini>(c.what, c.at + Vector3(10, 0, -20), !c.expectOn)
                               : Marked<DistanceObject>(c.what, c.at + Vector3(10, 0, -20), !c.expectOn);
        auto* manager = GameObject::Create("Objects")->AddComponent<ManageObject>();
        Config::ObjectDistance = c.objectDistance;
        Tick();
        EXPECT_EQ(o->activeSelf(), c.expectOn) << c.what;
        // Each case has a single marked object in a fresh engine, so the manager's count can only
        // be 1 or 0.
        EXPECT_EQ(c.mini ? manager->objectMiniActive : manager->objectActive, c.expectOn ? 1 : 0) << c.what;
    }
}

TEST_F(DistanceActivation, NothingChangesBetweenTicks) {
    GameObject* near = Marked<DistanceObject>("near", {100, 0, 0}, false);
    auto* manager = GameObject::Create("Objects")->AddComponent<ManageObject>();
    Config::ObjectDistance = 500;
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(near->activeSelf()) << "no tick, no change";
    Tick();
    EXPECT_TRUE(near->activeSelf());
    EXPECT_EQ(manager->objectTotal, 1);
    // Now 900 away with a reach of 500, yet the object stays on until the next tick.
    player_->transform()->setPosition({1000, 0, 0});
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(near->activeSelf());
    Tick();
    EXPECT_FALSE(near->activeSelf());
}

// Both objects are in the state that distance alone would reverse: one is 50 away and off, the
// other 5000 away and on. They must keep it through the three mission steps and swap as soon as
// the step is mstepNone.
TEST_F(DistanceActivation, MissionObjectsKeepTheirStateDuringAMission) {
    GameObject* nearOff = Marked<DistanceObjectMission>("near, off", {50, 0, 0}, false);
    GameObject* farOn = Marked<DistanceObjectMission>("far, on", {5000, 0, 0}, true);
    GameObject::Create("Objects")->AddComponent<ManageObject>();
    Config::ObjectDistance = 500;
    for (int step : {Config::mstepLoading, Config::mstepInGame, Config::mstepEnd}) {
        Config::MissionStep = step;
        Tick();
        EXPECT_FALSE(nearOff->activeSelf()) << "mission step " << step;
        EXPECT_TRUE(farOn->activeSelf()) << "mission step " << step;
    }
    Config::MissionStep = Config::mstepNone;
    Tick();
    EXPECT_TRUE(nearOff->activeSelf());
    EXPECT_FALSE(farOn->activeSelf());
}

TEST_F(DistanceActivation, TheTruckMadeAfterTheManagerIsFoundLater) {
    // Removes the Player made in SetUp, so the manager starts and has its first tick with no truck
    // in the scene.
    Engine::Get().Reset();
    GameObject* o = Marked<DistanceObject>("post", {20, 0, 0}, false);
    GameObject::Create("Objects")->AddComponent<ManageObject>();
    Config::ObjectDistance = 300;
    Tick();
    EXPECT_FALSE(o->activeSelf()) << "no truck yet: nothing is decided";
    GameObject::Create("Player");
    // The post is 20 away with a reach of 300, so it comes on once the manager has looked for the
    // truck again.
    Tick();
    EXPECT_TRUE(o->activeSelf());
}

// Reach is ObjectDistance times DistanceMult, 300 * 2 = 600, around the parent at x = 400. The
// edge itself is outside: a truck at -199.5 or 999.5 is 599.5 away and the group is on, while at
// -200 or 1000 it is exactly 600 away and the group is off.
TEST_F(DistanceActivation, GroupsSwitchTogetherAroundTheirParent) {
    GameObject* parent = GameObject::Create("Village props");
    parent->transform()->setPosition({400, 0, 0});
    std::vector<GameObject*> members;
    auto* group = parent->AddComponent<ManageObjectDetail>();
    group->DistanceMult = 2.0f;
    for (int k = 0; k < 3; ++k) {
        members.push_back(GameObject::Create("member", parent->transform()));
        group->allActive.emplace_back(members.back());
    }
    Config::ObjectDistance = 300;  // reach 600
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(group->isActive) << "starts flagged active, objects untouched";
    struct Step {
        float truckX;
        bool on;
    } steps[] = {{-199, true}, {-200, false}, {-199.5f, true}, {999.5f, true}, {1000, false}};
    for (const Step& s : steps) {
        player_->transform()->setPosition({s.truckX, 0, 0});
        Tick();
        EXPECT_EQ(group->isActive, s.on) << s.truckX;
        for (GameObject* m : members) EXPECT_EQ(m->activeSelf(), s.on) << s.truckX;
    }
}

TEST_F(DistanceActivation, BorderShowsJustPastTheLimitAtTheNextTick) {
    // The border starts active, so the first step at the origin also proves that it gets hidden.
    GameObject* border = GameObject::Create("Border");
    auto* limit = GameObject::Create("Limit")->AddComponent<ManageLimit>();
    limit->limitObject = border;
    struct Step {
        Vector3 truck;
        bool shown;
    } steps[] = {{{0, 0, 0}, false},        {{1250, 0, 0}, false}, {{1250.01f, 0, 0}, true}, {{0, 0, -1250}, false},
                 {{-587, 10, -1334.98f}, true}, {{-1300, 0, 1300}, true}, {{1249, 0, 1249}, false}};
    for (const Step& s : steps) {
        player_->transform()->setPosition(s.truck);
        Engine::Get().Frame(1.0f / 60.0f);
        Tick();
        EXPECT_EQ(border->activeSelf(), s.shown) << s.truck.x << ", " << s.truck.z;
        EXPECT_EQ(limit->isActive, s.shown);
    }
}

}  // namespace
