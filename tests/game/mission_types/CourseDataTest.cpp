// The eight checkpoint courses as they lie on the real island: the referee the catalogue
// expects, a gate chain linked both ways, a speed window for every gate but the last that
// the truck can reach, and every trigger standing on the ground where a truck drives into
// it (a course left floating or buried by a change of the island shows here first).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/checkpoint/Clignote.h"
#include "game/mission_types/checkpoint/ConeTouched.h"
#include "game/mission_types/checkpoint/GrassTouched.h"
#include "game/mission_types/checkpoint/ParcoursMain.h"
#include "game/mission_types/checkpoint/loseStunt.h"
#include "game/world/IslandGenerator.h"

namespace {

// This comes to 108.5 km/h. The comparison with it is strict, so a window may end at 108 but not
// at 108.5.
constexpr float kTruckTopSpeedKmh = 35.0f * 3.1f;  // the first truck's forward limit, as shown

// The vertical span of a collider in world height, with its centre in world space.
struct Extent {
    float bottom, top;
    talon::Vector3 centre;
};

// Scales the collider's local centre, turns it with the object and adds the position; half the
// scaled height then gives bottom and top. With an object at y 2, a box centre at y 1, a height of
// 4 and scale 0.5, the centre lands at 2.5 and the span is 1.5 to 3.5. The half height is taken
// along the local y axis, so the result holds for objects turned about the vertical only.
Extent ColliderExtent(const talon::GameObject* go) {
    const talon::Transform* t = go->transform();
    const talon::Vector3 s = t->lossyScale();
    talon::Vector3 centre(0.0f);
    // Without a box or sphere collider the object counts as one metre high around its own
    // position.
    float half = 0.5f;
    if (auto* box = go->GetComponent<talon::BoxCollider>()) {
        centre = box->center() * s;
        half = 0.5f * box->size().y * s.y;
    } else if (auto* sphere = go->GetComponent<talon::SphereCollider>()) {
        centre = sphere->center() * s;
        half = sphere->radius() * s.y;
    }
    const talon::Vector3 c = t->position() + t->rotation() * centre;
    return {c.y - half, c.y + half, c};
}

// Runs every test once per mission id, each time on a newly instantiated course, while the island
// is the shared one and is only read.
class CourseData : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        InitMissions::setAllMissions();
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island);
        // The mission becomes current before the course is instantiated, so anything that reads
        // Config while the prefab is being built finds this mission. It needs the catalogue filled
        // above.
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(GetParam())];
        course = talon::Resources::Instantiate("mission/M" + std::to_string(GetParam()) + "-prefab");
        ASSERT_NE(course, nullptr);
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }

    // A trigger the truck (0.3 .. 2.2 m above the ground) drives into.
    void ExpectDrivable(const talon::GameObject* go, const std::string& what) {
        const Extent e = ColliderExtent(go);
        const float ground = island->HeightAt(e.centre.x, e.centre.z);
        // With the ground at 10, the bottom may be at most 10.4 and the top must be at least 12.2.
        // The ground is sampled under the collider's centre, not under the object's origin, since
        // the two can be apart.
        EXPECT_LE(e.bottom, ground + 0.4f) << what << " floats over the ground";
        EXPECT_GE(e.top, ground + 2.2f) << what << " is too low to meet the truck";
        EXPECT_FALSE(island->IsWater(e.centre.x, e.centre.z)) << what << " is in the water";
    }

    std::shared_ptr<const Island> island;
    talon::GameObject* course = nullptr;
};

TEST_P(CourseData, TheCourseIsLaidForItsRefereeOnTheGround) {
    const OneMission& m = Config::currentMISSION;
    talon::GameObject* end = course->transform()->Find("EndMission")->gameObject();
    ExpectDrivable(end, "the end gate");
    // Obstacle courses have stars and crash zones but no gate chain, so this branch checks them
    // and returns before the referee of the gate courses is looked for.
    if (m.Type == Config::typeParcours) {
        ASSERT_NE(course->GetComponentInChildren<ParcoursMain>(true), nullptr);
        const auto stars = course->GetComponentsInChildren<ParcoursStar>(true);
        // Collected stars are compared with star3 for the best rating, so with a star3 of 2 a
        // course holding one star could never earn it.
        EXPECT_GE(static_cast<float>(stars.size()), m.star3) << "three stars must be within reach";
        for (ParcoursStar* s : stars) ExpectDrivable(s->gameObject(), "a star");
        EXPECT_FALSE(course->GetComponentsInChildren<loseStunt>(true).empty()) << "an obstacle course has crash zones";
        for (loseStunt* zone : course->GetComponentsInChildren<loseStunt>(true)) ExpectDrivable(zone->gameObject(), "a crash zone");
        EXPECT_EQ(end->GetComponent<Clignote>(), nullptr) << "nothing arms this end gate: it is open from the start";
        return;
    }
    auto* referee = course->GetComponentInChildren<CheckMain>(true);
    ASSERT_NE(referee, nullptr);
    EXPECT_EQ(referee->SpeedTrap, m.Type == Config::typeSpeedTrap);
    auto* light = end->GetComponent<Clignote>();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->isWarning) << "the end gate opens only after the last gate";

    int gates = 0;
    CheckWarn* previous = nullptr;
    // Follows the forward links and compares each back link with the gate just left. The first
    // gate must have no previous one, and a link set in one direction only fails at the gate where
    // it is missing.
    for (CheckWarn* g = referee->firstCheck.get(); g; g = g->nextCheck.get()) {
        EXPECT_EQ(g->previousCheck.get(), previous) << "gate " << gates;
        ExpectDrivable(g->gameObject(), "gate " + std::to_string(gates));
        previous = g;
        // This also does the counting. The assertion is fatal because a chain that leads back into
        // itself would otherwise never end.
        ASSERT_LT(++gates, 100) << "the chain loops";
    }
    EXPECT_GE(gates, 5);
    if (referee->SpeedTrap) {
        // Five gates need four windows. These size checks are fatal since the loop below uses one
        // index for both speed tables.
        ASSERT_EQ(referee->minSpeed.size(), static_cast<size_t>(gates - 1)) << "a window for every gate but the last";
        ASSERT_EQ(referee->maxSpeed.size(), referee->minSpeed.size());
        ASSERT_EQ(referee->checks.size(), referee->minSpeed.size());
        for (size_t i = 0; i < referee->minSpeed.size(); ++i) {
            // The window must be wider than 20 km/h: 60 to 85 passes, 60 to 80 does not because
            // the comparison is strict.
            EXPECT_LT(referee->minSpeed[i] + 20.0f, referee->maxSpeed[i]) << "window " << i << " leaves room to hold";
            EXPECT_LT(referee->maxSpeed[i], kTruckTopSpeedKmh) << "window " << i << " is out of the truck's reach";
        }
    } else if (m.opt1 == 0) {
        // At least two cones for each gate, so a chain of five needs ten.
        EXPECT_GE(course->GetComponentsInChildren<ConeTouched>(true).size(), static_cast<size_t>(2 * gates));
    } else {
        const auto grass = course->GetComponentsInChildren<GrassTouched>(true);
        EXPECT_FALSE(grass.empty());
        for (GrassTouched* g : grass) ExpectDrivable(g->gameObject(), "grass");
    }
}

// The generator ends each test name in the mission id, such as M13, so a failure shows its course
// and a filter can pick one.
INSTANTIATE_TEST_SUITE_P(Courses, CourseData, ::testing::Values(3, 4, 10, 13, 16, 18, 22, 23),
                         [](const ::testing::TestParamInfo<int>& info) { return "M" + std::to_string(info.param); });

}  // namespace
