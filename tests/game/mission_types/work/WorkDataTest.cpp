// The work missions as they lie on the real island: the referee the catalogue expects, its
// objects standing on dry ground where a truck reaches them, and the end gate.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/mission_types/work/DemolitionCount.h"
#include "game/mission_types/work/DemolitionOne.h"
#include "game/mission_types/work/CargoMission.h"
#include "game/mission_types/work/EndMissionCargo.h"
#include "game/mission_types/work/throwBarrel.h"
#include "game/mission_types/work/TowingMission.h"
#include "game/mission_types/work/towingRope.h"
#include "game/mission_types/work/towingStar.h"
#include "game/world/IslandGenerator.h"

namespace {

// Checks the shipped mission prefabs against the generated island and against the counts and names
// that the game code expects. SetUp fills the mission catalogue and fetches the island, Load makes
// one mission current and instantiates its prefab, and ExpectStandsOnGround compares an object's
// box with the terrain below it. The catalogue must be filled before Load, which looks the mission
// up in it. The tests simulate no driving; they read the objects as they were placed.
class WorkData : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        InitMissions::setAllMissions();
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island);
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }
    talon::GameObject* Load(int mission) {
        // Mission ids are not positions in AllMissions, so the id is converted first. The mission
        // is made current before its prefab is created, so components that read it on creation
        // find the right one.
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(mission)];
        return talon::Resources::Instantiate("mission/M" + std::to_string(mission) + "-prefab");
    }
    // The bottom of an object's first box, against the ground under it.
    void ExpectStandsOnGround(const talon::GameObject* go, const std::string& what, float below = 0.3f, float above = 0.4f) {
        const talon::Transform* t = go->transform();
        const auto* box = go->GetComponent<talon::BoxCollider>();
        // A fatal check leaves only this helper; the calling test goes on with its next object.
        ASSERT_NE(box, nullptr) << what;
        // The box centre is local, so it is scaled and rotated before the object's position is
        // added. The terrain is then sampled under the box itself, which may be off the object's
        // origin.
        const talon::Vector3 c = t->position() + t->rotation() * (box->center() * t->lossyScale());
        // Half the scaled height below the centre, which holds for a box that is not tilted. With
        // the centre at y = 2, a height of 2 and a scale of 1 the bottom is at 1, and the default
        // margins accept ground from 0.6 to 1.3.
        const float bottom = c.y - 0.5f * box->size().y * t->lossyScale().y;
        const float ground = island->HeightAt(c.x, c.z);
        EXPECT_GE(bottom, ground - below) << what << " is buried";
        EXPECT_LE(bottom, ground + above) << what << " floats";
        EXPECT_FALSE(island->IsWater(c.x, c.z)) << what << " is in the water";
    }
    std::shared_ptr<const Island> island;
};

TEST_F(WorkData, NineThingsStandOnTheRoadBeforeTheEndGate) {
    talon::GameObject* course = Load(25);
    ASSERT_NE(course, nullptr);
    ASSERT_NE(course->GetComponentInChildren<DemolitionCount>(true), nullptr);
    // Passing true includes inactive objects, so a thing that starts switched off is still
    // counted.
    const auto things = course->GetComponentsInChildren<DemolitionOne>(true);
    ASSERT_EQ(things.size(), 9u) << "the HUD counts to nine";
    for (DemolitionOne* t : things) {
        ExpectStandsOnGround(t->gameObject(), t->gameObject()->name());
        EXPECT_EQ(t->balloonExplode, "mission/fx/Burst");
        // The effect is only a path in the data, so a wrong one would otherwise not show until an
        // object is hit.
        EXPECT_TRUE(talon::Resources::Exists(t->balloonExplode));
    }
    // The gate gets wider margins than the objects. Only the ground under the box's centre is
    // measured, and on a slope its edges lie higher or lower.
    ExpectStandsOnGround(course->transform()->Find("EndMission")->gameObject(), "the end gate", 0.5f, 0.5f);
}

TEST_F(WorkData, TheCargoRunsCarryThreeBarrelsForEveryVehicleToAGateOnTheGround) {
    constexpr int kVehicles = 6;
    for (int mission : {5, 15}) {
        talon::GameObject* course = Load(mission);
        ASSERT_NE(course, nullptr) << mission;
        auto* referee = course->GetComponentInChildren<CargoMission>(true);
        ASSERT_NE(referee, nullptr) << mission;
        EXPECT_EQ(referee->wholeBarrels, 3) << "the HUD counts to three";
        // Vehicle numbers index the table directly, and entry 0 exists too, so numbers up to 6
        // need at least seven entries.
        EXPECT_GT(referee->posCargo.size(), static_cast<size_t>(kVehicles)) << "every vehicle number has its bed";
        ASSERT_TRUE(referee->cargo) << mission;
        EXPECT_FALSE(referee->cargo->activeSelf()) << "the load waits off until it is in the bed";
        // The load is inactive at this point, so the barrels are found only because inactive
        // objects are included.
        EXPECT_EQ(referee->cargo->GetComponentsInChildren<throwBarrel>(true).size(), 3u) << mission;
        talon::Transform* gate = course->transform()->Find("EndMission");
        ASSERT_NE(gate, nullptr);
        EXPECT_NE(gate->gameObject()->GetComponent<EndMissionCargo>(), nullptr);
        // The box may reach 2.5 m into the ground but float no more than 0.5 m, so a vehicle
        // cannot pass below it.
        ExpectStandsOnGround(gate->gameObject(), "the destination", 2.5f, 0.5f);
        talon::Transform* bumps = course->transform()->Find("Bumps");
        ASSERT_NE(bumps, nullptr);
        EXPECT_GE(bumps->children().size(), 2u) << mission << ": bumps that test the load";
        for (talon::Transform* b : bumps->children()) EXPECT_EQ(b->gameObject()->layer(), 9) << "a barrel that falls on a bump is lost";
        talon::Transform* route = course->transform()->Find("Mission/Route");
        ASSERT_NE(route, nullptr);
        EXPECT_GE(route->children().size(), 20u) << mission;
        // The course is removed and a frame is run before the next one loads, so that two missions
        // do not stand in the scene together.
        talon::Destroy(course);
        talon::Engine::Get().Frame(0.02f);
    }
}

TEST_F(WorkData, TheTowsHitchABrokenCarByTheTrackAndEndAtTheDepot) {
    constexpr int kVehicles = 6;
    for (int mission : {1, 20}) {
        talon::GameObject* course = Load(mission);
        ASSERT_NE(course, nullptr) << mission;
        auto* referee = course->GetComponentInChildren<TowingMission>(true);
        ASSERT_NE(referee, nullptr) << mission;
        // As with the cargo beds, seven entries are needed for vehicle numbers 0 to 6; a shorter
        // table would make the last vehicles share an entry.
        EXPECT_GT(referee->posZ.size(), static_cast<size_t>(kVehicles)) << "every vehicle number has its hitch";
        EXPECT_GT(referee->waitToRope, 0.0f);
        // All five references are checked before use, because the lines below dereference them and
        // a missing one would crash the run instead of failing the test.
        ASSERT_TRUE(referee->RopeCar && referee->zone && referee->EndMission && referee->crashedCar && referee->posRope);
        EXPECT_EQ(referee->RopeCar->name(), TowingMission::ropeCarName) << "the manager removes it by this name";
        EXPECT_FALSE(referee->RopeCar->activeSelf());
        EXPECT_FALSE(referee->EndMission->activeSelf()) << "the base opens with the tow";
        EXPECT_NE(referee->zone->GetComponent<towingRope>(), nullptr);
        ExpectStandsOnGround(referee->zone, "the hitching zone", 0.5f, 0.5f);
        const talon::Vector3 broken = referee->crashedCar->transform()->position();
        EXPECT_LT(glm::distance(broken, referee->zone->transform()->position()), 25.0f) << "the zone is by the broken car";
        // The car's origin is expected 0.72 m above the terrain, give or take 0.4 m, so heights
        // from 0.32 to 1.12 m pass.
        EXPECT_NEAR(broken.y, island->HeightAt(broken.x, broken.z) + 0.72f, 0.4f) << mission << ": the broken car stands on the ground";
        // Two stars are also the catalogue's three-star threshold for towing, so with fewer the
        // top rating would be out of reach.
        EXPECT_EQ(course->GetComponentsInChildren<towingStar>(true).size(), 2u) << "the HUD counts to two";
        const talon::Vector3 base = referee->EndMission->transform()->position();
        // Together with the next check this bounds the base to a rectangle: x from -685 to -435
        // and z from -1360 to -1140.
        EXPECT_LT(std::abs(base.x + 560.0f), 125.0f) << mission << ": the base is the depot";
        EXPECT_LT(std::abs(base.z + 1250.0f), 110.0f) << mission << ": the base is the depot";
        // One line leads to the broken car and the other on to the base. Each needs at least ten
        // points.
        for (const char* line : {"Mission/RouteToCar", "Mission/RouteToBase"}) {
            talon::Transform* route = course->transform()->Find(line);
            ASSERT_NE(route, nullptr) << line;
            EXPECT_GE(route->children().size(), 10u) << mission << " " << line;
        }
        talon::Destroy(course);
        talon::Engine::Get().Frame(0.02f);
    }
}

}  // namespace
