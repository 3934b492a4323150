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
#include "game/world/IslandGenerator.h"

namespace {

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
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(mission)];
        return talon::Resources::Instantiate("mission/M" + std::to_string(mission) + "-prefab");
    }
    // The bottom of an object's first box, against the ground under it.
    void ExpectStandsOnGround(const talon::GameObject* go, const std::string& what, float below = 0.3f, float above = 0.4f) {
        const talon::Transform* t = go->transform();
        const auto* box = go->GetComponent<talon::BoxCollider>();
        ASSERT_NE(box, nullptr) << what;
        const talon::Vector3 c = t->position() + t->rotation() * (box->center() * t->lossyScale());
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
    const auto things = course->GetComponentsInChildren<DemolitionOne>(true);
    ASSERT_EQ(things.size(), 9u) << "the HUD counts to nine";
    for (DemolitionOne* t : things) {
        ExpectStandsOnGround(t->gameObject(), t->gameObject()->name());
        EXPECT_EQ(t->balloonExplode, "mission/fx/Burst");
        EXPECT_TRUE(talon::Resources::Exists(t->balloonExplode));
    }
    ExpectStandsOnGround(course->transform()->Find("EndMission")->gameObject(), "the end gate", 0.5f, 0.5f);
}

}  // namespace
