// The two copter chases as they lie on the real island: the helicopter with its flight
// model, autopilot and referee, a circuit from "ParcoursPos1" whose every way ends on one
// landing pad after one last scoring waypoint, waypoints in the air over dry ground, a
// branch, the outrun limit from the catalogue thresholds, and a parking pad on the ground
// that waits for the rating.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/heli/AiMove.h"
#include "game/ai/heli/AiPhysique.h"
#include "game/ai/heli/AiPointToPointMove.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/mission_types/checkpoint/Clignote.h"
#include "game/mission_types/copter/FollowMeCopter.h"
#include "game/mission_types/copter/ParcoursInit.h"
#include "game/missions/EndMission.h"
#include "game/missions/MissionReadiness.h"
#include "game/world/IslandGenerator.h"

namespace {

// Each test runs once for each mission id given at the bottom. The tests look objects up by name
// in the running scene, not through `course`, so they rely on SetUp having left exactly one course
// there.
class CopterCourseData : public ::testing::TestWithParam<int> {
protected:
    // The order matters: the engine and Config are reset before setAllMissions fills the
    // catalogue, and the lookup needs that filled catalogue to turn an id into a position. A
    // failed ASSERT here is fatal, so googletest skips the test body instead of running it without
    // an island or a course.
    void SetUp() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        InitMissions::setAllMissions();
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island);
        mission = Config::AllMissions[Utils::MissionGetPosFromId(GetParam())];
        course = talon::Resources::Instantiate("mission/M" + std::to_string(GetParam()) + "-prefab");
        ASSERT_NE(course, nullptr);
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }
    // Height over the terrain straight below the point; a negative result means that the point
    // lies under the surface.
    float AboveGround(const talon::Vector3& p) const { return p.y - island->HeightAt(p.x, p.z); }

    std::shared_ptr<const Island> island;
    OneMission mission;
    talon::GameObject* course = nullptr;
};

TEST_P(CopterCourseData, TheHelicopterCarriesItsFourLayersAndTheReferee) {
    EXPECT_EQ(mission.Type, Config::typeFollowMe);
    EXPECT_EQ(MissionReadiness::Missing(GetParam()), "") << "the referee on the helicopter counts";
    talon::GameObject* heli = talon::GameObject::Find("AI");
    ASSERT_NE(heli, nullptr);
    // EXPECT rather than ASSERT, so one run names every layer that is absent instead of stopping
    // at the first.
    for (const char* type : {"Rigidbody", "AiPhysique", "AiMove", "AiPointToPointMove", "FollowMeCopter", "AudioSource"})
        EXPECT_NE(heli->GetComponent(type), nullptr) << type;
    EXPECT_NE(heli->transform()->Find("AIModele"), nullptr);
    EXPECT_NE(heli->transform()->Find("AIModele/ai_pale1"), nullptr);
    EXPECT_NE(heli->transform()->Find("AIModele/ai_pale2"), nullptr);
    EXPECT_FALSE(heli->GetComponent<talon::Rigidbody>()->useGravity());
    // The run is lost at four thirds of the two-star distance: a star2 of 30 would require a limit
    // of 40. A change to the catalogue threshold therefore has to be matched in the prefab.
    EXPECT_FLOAT_EQ(heli->GetComponent<FollowMeCopter>()->DistanceFailed, mission.star2 * 4.0f / 3.0f);
    EXPECT_NEAR(AboveGround(heli->transform()->position()), 0.32f, 0.05f) << "it starts standing on the ground";
}

// The walk is depth-first over pairs of a waypoint and the number of last scoring waypoints met
// before it. `seen` does not prune anything: a waypoint where two branches meet again is checked
// once for each way that leads to it, because each way must score exactly once by itself.
TEST_P(CopterCourseData, EveryWayRoundTheCircuitScoresOnceAndEndsOnTheLandingPad) {
    talon::GameObject* first = talon::GameObject::Find("ParcoursPos1");
    ASSERT_NE(first, nullptr);
    // Every waypoint reachable from the first, each way followed to its end.
    std::vector<std::pair<const ParcoursInit*, int>> open = {{first->GetComponent<ParcoursInit>(), 0}};
    std::set<const ParcoursInit*> seen, pads;
    bool branch = false;
    while (!open.empty()) {
        auto [p, scored] = open.back();
        open.pop_back();
        ASSERT_NE(p, nullptr);
        ASSERT_LT(seen.size(), 100u) << "the circuit must end";
        seen.insert(p);
        const talon::Vector3 at = p->transform()->position();
        // Water fails the test only under a waypoint without successors; those on the way may lie
        // over it.
        EXPECT_FALSE(island->IsWater(at.x, at.z) && p->Next().empty()) << "no landing in the water";
        const std::vector<ParcoursInit*> next = p->Next();
        EXPECT_EQ(next.size(), p->nextId.size()) << p->gameObject()->name() << ": every successor is a waypoint";
        branch = branch || next.size() > 1;
        // The waypoint counts itself before the checks below. The last scoring waypoint therefore
        // already has a count of 1 and is exempt from the 12 m minimum, which leaves the descent
        // to the pad free to be low.
        scored += p->isLastScoring ? 1 : 0;
        if (next.empty()) {
            // A set, so a pad reached by several ways is held once; the final count of 1 then
            // proves that all ways meet on the same object.
            pads.insert(p);
            EXPECT_EQ(scored, 1) << "one last scoring waypoint before the pad";
            EXPECT_LT(AboveGround(at), 1.0f);
            EXPECT_LT(p->minDistanceOK, 2.5f);
            continue;
        }
        if (scored == 0) {
            EXPECT_GT(AboveGround(at), 12.0f) << p->gameObject()->name() << " is flown in the air";
        }
        // The count is copied into each branch, so scoring on one way cannot leak into another.
        for (ParcoursInit* n : next) open.push_back({n, scored});
    }
    EXPECT_TRUE(branch) << "the circuit differs between attempts";
    EXPECT_EQ(pads.size(), 1u);
}

TEST_P(CopterCourseData, TheParkingPadIsOnTheGroundAndWaitsForTheRating) {
    talon::GameObject* end = talon::GameObject::Find("EndMission");
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->GetComponent<EndMission>(), nullptr);
    auto* light = end->GetComponent<Clignote>();
    ASSERT_NE(light, nullptr);
    // The light must exist but be off in the freshly built course.
    EXPECT_FALSE(light->isWarning) << "not armed before the scoring ends";
    const talon::Vector3 at = end->transform()->position();
    EXPECT_NEAR(AboveGround(at), 0.0f, 0.3f);
    EXPECT_FALSE(island->IsWater(at.x, at.z));
}

INSTANTIATE_TEST_SUITE_P(BothChases, CopterCourseData, ::testing::Values(14, 24));

}  // namespace
