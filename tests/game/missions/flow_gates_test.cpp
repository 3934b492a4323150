// The end gate (fires once, waits, declares the win only while driving) and the pad
// reordering tool.
#include "game/mission_types/checkpoint/Clignote.h"
#include "engine/core/Registry.h"
#include "game/ai/AIChecks.h"
#include "game/missions/EndMission.h"
#include "game/missions/SetNextID.h"
#include "game/missions/SortPositions.h"
#include "tests/game/missions/flow_fixture.h"

namespace flow_test {
namespace {

// Every test here starts with mission 99 running and a bare EndMission on an object of its own,
// outside the mission resource. The gate has no Clignote beside it, so nothing but the driving
// step holds it back. The tests call its trigger hooks directly instead of moving the truck
// through it.
class GateTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load();
        StartMissionAt(pad("Pad99"));
        gate = talon::GameObject::Create("EndMission")->AddComponent<EndMission>();
        Frame();
        // Launching leaves Step at stepInGameButNotReady, a state in which the gate drops every
        // entry. Without this line none of the tests that expect the gate to fire could pass.
        Config::Step = Config::stepInGame;  // the first throttle
    }
    EndMission* gate = nullptr;
};

TEST_F(GateTest, GateWaitsThenDeclaresTheWin) {
    hooks(gate).OnTriggerEnter(*body);
    // The cab enters while isFin is already set by the body, as happens when a truck with several
    // colliders crosses the gate.
    hooks(gate).OnTriggerEnter(*cab);
    EXPECT_TRUE(gate->isFin);
    // The two waits bracket the delay: no win after 0.5 s, a win by 0.9 s in total.
    Wait(0.5f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    Wait(0.4f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    // isFin marks a win that is pending, not one that is past, so it drops again once the win is
    // declared.
    EXPECT_FALSE(gate->isFin);
}

TEST_F(GateTest, GateDoesNothingBeforeTheFirstThrottle) {
    Config::Step = Config::stepInGameButNotReady;
    hooks(gate).OnTriggerEnter(*body);
    EXPECT_FALSE(gate->isFin);
}

TEST_F(GateTest, GateFiredDuringAPauseWaitsForTheGameToResume) {
    hooks(gate).OnTriggerEnter(*body);
    // The pause is imitated by hand: the running step is kept in LastStep so that it can be put
    // back below, and the time scale goes to zero.
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
    talon::Time::timeScale = 0.0f;
    Wait(2.0f);
    EXPECT_EQ(Config::Step, Config::stepPause) << "game time stands still";
    talon::Time::timeScale = 1.0f;
    Config::Step = Config::LastStep;
    // One second of game time is longer than the 0.9 s within which the first test sees the win.
    Wait(1.0f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(GateTest, GateIgnoresThePlayerUntilTheCourseArmsItsLight) {
    talon::GameObject* armedGate = talon::GameObject::Create("ArmedEnd");
    // A Clignote on the gate's own object adds a condition: its isWarning must be true when the
    // truck enters.
    Clignote* light = armedGate->AddComponent<Clignote>();
    EndMission* end = armedGate->AddComponent<EndMission>();
    Frame();
    light->isWarning = false;
    hooks(end).OnTriggerEnter(*body);
    EXPECT_FALSE(end->isFin) << "the last gate is not passed yet";
    // The refused entry left isFin false, so the gate can still fire once the light is armed. The
    // flag is read at each entry, not once at the start.
    light->isWarning = true;
    hooks(end).OnTriggerEnter(*body);
    EXPECT_TRUE(end->isFin);
}

TEST_F(GateTest, RaterByMissionType) {
    // An empty name stands for a mission type that has no rater.
    const std::vector<std::pair<int, std::string>> cases = {
        {Config::typeParking, "ParkingMain"}, {Config::typePedestrian, "SanglierMain"},
        {Config::typeParcours, "ParcoursMain"}, {Config::typeDemolitionCount, "DemolitionCount"},
        {Config::typeDodge, "DodgeMain"}, {Config::typeCheckpoint, ""}, {Config::typeRace, ""}};
    for (const auto& [type, rater] : cases) EXPECT_EQ(EndMission::RaterOf(type), rater) << "type " << type;
}

// Entry i of newNumber names the pad whose placements pad i takes. With pads at x = 0, 100 and
// 200, pad 0 takes 200 and pad 1 takes 0, while pad 2 stays at 200. That makes two changes, and
// two pads may end at the same place.
TEST_F(FlowTest, ReorderingGivesEachPadThePlacementsOfTheOneItNames) {
    talon::GameObject* root = talon::GameObject::Create("Pads");
    std::vector<talon::Vector3> at;
    for (int i = 0; i < 3; ++i) {
        talon::GameObject* p = talon::GameObject::Create("P" + std::to_string(i), root->transform());
        p->transform()->setPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
        talon::GameObject* start = talon::GameObject::Create("SpawnStart", p->transform());
        start->transform()->setPosition({100.0f * static_cast<float>(i), 0.0f, 10.0f});
        talon::GameObject* respawn = talon::GameObject::Create("Respawn", p->transform());
        respawn->transform()->setPosition({100.0f * static_cast<float>(i), 0.0f, -10.0f});
        at.push_back(p->transform()->position());
    }
    SortPositions* tool = root->AddComponent<SortPositions>();
    // The list may also be longer than the row of pads: the fourth entry, 5, belongs to no pad.
    tool->newNumber = {2, 0, 7, 5};  // 7 names no pad: that pad stays
    EXPECT_EQ(tool->changeAll(), 2);
    talon::Transform* pads = root->transform();
    EXPECT_EQ(pads->children()[0]->position(), at[2]);
    // Pad 0 has moved to x = 200 by the end, yet pad 1 gets pad 0's old place. Placements must
    // therefore come from the snapshots, not from pads that may already have moved.
    EXPECT_EQ(pads->children()[1]->position(), at[0]);
    EXPECT_EQ(pads->children()[2]->position(), at[2]);
    EXPECT_EQ(pads->children()[0]->Find("SpawnStart")->position(), talon::Vector3(200.0f, 0.0f, 10.0f));
    EXPECT_EQ(pads->children()[1]->Find("Respawn")->position(), talon::Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_NE(talon::GameObject::Find("missionPos2"), nullptr) << "the snapshots stay in the scene";
}

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

TEST_F(FlowTest, RouteGroupsAreChainedInChildOrderAndTheLastKeepsItsOwnNext) {
    talon::GameObject* root = talon::GameObject::Create("Routes");
    // The root stays inactive while it is being filled, so SetNextID does its chaining only when
    // everything is in place and the root is switched on.
    root->SetActive(false);
    std::vector<AIChecks*> groups;
    for (const char* name : {"RouteA", "RouteB", "RouteC"})
        groups.push_back(talon::GameObject::Create(name, root->transform())->AddComponent<AIChecks>());
    groups[2]->nextId = groups[0];  // a loop the data asked for
    root->AddComponent<SetNextID>();
    root->SetActive(true);
    EXPECT_EQ(groups[0]->nextId.get(), groups[1]);
    EXPECT_EQ(groups[1]->nextId.get(), groups[2]);
    // The last group has no following sibling, so the link set above survives and the chain runs
    // A, B, C and back to A.
    EXPECT_EQ(groups[2]->nextId.get(), groups[0]);
}

}  // namespace
}  // namespace flow_test
