// The copter chase on a small world: the helicopter "AI" with its flight model, autopilot
// and referee flies a short circuit of waypoints while a test moves the player's box. The
// grace period, failing when outrun, the largest distance as the score, the rating at the
// last scoring waypoint at and around each threshold, the landing, branches, a missing
// circuit, and the helicopter held still after a loss.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CourseFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/heli/AiPhysique.h"
#include "game/ai/heli/HeliRotate.h"
#include "game/mission_types/copter/CopterRules.h"
#include "game/mission_types/copter/FollowMeCopter.h"
#include "game/mission_types/copter/ParcoursInit.h"

using course_test::CourseTest;
using talon::Json;

namespace {

// Flies a helicopter around a small circuit described in Json while the test holds the player's
// box at a chosen distance behind it. Fly() sets the mission, builds the circuit and looks up the
// referee; Follow() and FollowUntil() then step frames and stop early once the mission is lost.
// The referee keeps the largest shown distance as the score, compares the current one with a
// limit, and rates the chase at the last scoring waypoint. After that the helicopter goes on to
// its pad, where it is frozen.
constexpr int kCopterChase = 14;  // star3 30, star2 45

// The successors are given as paths in an array: several make a branch and an empty array ends the
// circuit. The reach is the distance at which the point counts as arrived at, 4 unless stated
// otherwise.
Json Waypoint(const std::string& name, float x, float y, float z, Json next, bool lastScoring = false, float reach = 4.0f) {
    return {{"name", name},
            {"position", {x, y, z}},
            {"components", {{{"type", "ParcoursInit"}, {"nextId", next}, {"isLastScoring", lastScoring}, {"minDistanceOK", reach}}}}};
}

Json Helicopter(float distanceFailed) {
    // The small function is called on the spot, so what is stored is the finished rotor object and
    // not the function.
    Json rotor = [](const char* name, const char* type) {
        return Json{{"name", name}, {"components", {{{"type", type}}}}};
    }("ai_pale1", "HeliRotateY");
    Json tail = {{"name", "ai_pale2"}, {"components", {{{"type", "HeliRotateX"}}}}};
    return {{"name", "AI"},
            {"position", {0, 10, 0}},
            {"components",
             {{{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}},
              {{"type", "AudioSource"}, {"clip", "sfx/rotor"}, {"loop", true}},
              {{"type", "AiPhysique"}},
              {{"type", "AiMove"}},
              {{"type", "AiPointToPointMove"}},
              {{"type", "FollowMeCopter"}, {"DistanceFailed", distanceFailed}, {"heliStop", "sfx/rotor"}}}},
            {"children", {{{"name", "AIModele"}, {"children", {rotor, tail}}}}}};
}

// Out 40 along +z, a branch to one of two points, the last scoring point, then the pad.
Json Circuit(float distanceFailed, bool withWaypoints = true) {
    Json children = {Helicopter(distanceFailed)};
    if (withWaypoints) {
        Json points = {Waypoint("ParcoursPos1", 0, 10, 40, {"Points/BranchA", "Points/BranchB"}),
                       Waypoint("BranchA", 20, 10, 60, {"Points/Last"}),
                       Waypoint("BranchB", -20, 10, 60, {"Points/Last"}),
                       Waypoint("Last", 0, 10, 80, {"Points/Pad"}, true),
                       Waypoint("Pad", 0, 1, 90, Json::array(), false, 2.5f)};
        children.push_back({{"name", "Points"}, {"children", points}});
    }
    // The end pad starts with its warning light off, so finding it lit later shows that the
    // referee armed it.
    children.push_back({{"name", "EndMission"},
                        {"position", {0, 1, 200}},
                        {"components", {{{"type", "EndMission"}}, {{"type", "Clignote"}, {"isWarning", false}}}}});
    return {{"name", "Circuit"}, {"children", children}};
}

class CopterChase : public CourseTest {
protected:
    void Fly(float distanceFailed, bool withWaypoints = true) {
        // The mission and both steps are set before the circuit is woken, so components that look
        // at them on starting find a chase in progress.
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(kCopterChase)];
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        root = talon::SceneLoader::BuildPrefab(Circuit(distanceFailed, withWaypoints), nullptr, "circuit");
        talon::Engine::Get().scene().Awaken(root);
        // One frame runs before the lookups, which gives the components their start; tests
        // therefore begin one frame into the chase.
        Frames(1);
        heli = talon::GameObject::Find("AI");
        copter = heli->GetComponent<FollowMeCopter>();
    }
    // The player's box `behind` metres (horizontally) from the helicopter, every frame.
    void Follow(float seconds, float behind) {
        // Rounded, not cut off, because a float quotient such as 2.9 / 0.02 may land just under
        // 145 and would otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i) {
            const talon::Vector3 h = heli->transform()->position();
            // The box is set from the helicopter's position before the frame moves it, so the
            // distance can differ slightly from the one asked for by the time it is measured.
            player->transform()->setPosition({h.x, 2.0f, h.z - behind});
            Frames(1);
            if (Lost()) return;
        }
    }
    void FollowUntil(const std::function<bool()>& done, float behind, float seconds = 60.0f) {
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        // A length of 0.02 s is exactly one frame, so the condition is checked again before each
        // step. Running out of time is not reported here; callers have to check afterwards that
        // the goal was reached.
        for (int i = 0; i < frames && !done() && !Lost(); ++i) Follow(0.02f, behind);
    }

    talon::GameObject* heli = nullptr;
    FollowMeCopter* copter = nullptr;
};

TEST_F(CopterChase, NothingIsScoredOrFailedDuringTheFirstThreeSeconds) {
    hud->isFin = true;  // left over from an earlier chase
    Fly(60.0f);
    EXPECT_FALSE(hud->isFin) << "the live distance lines, not the last chase's result";
    EXPECT_EQ(hud->msgTopLeft, "Try to follow the copter !");
    EXPECT_FALSE(talon::GameObject::Find("EndMission")->GetComponent<Clignote>()->isWarning);
    EXPECT_FLOAT_EQ(Config::currentScore, -1.0f);
    // 500 m shows as 333, far over the limit of 60, yet nothing happens for 2.9 s and the score
    // stays at its starting value of -1. The next 0.2 s cross the three-second mark and the loss
    // follows.
    Follow(2.9f, 500.0f);
    EXPECT_FALSE(Lost()) << "any distance is allowed in the grace period";
    EXPECT_FLOAT_EQ(Config::currentScore, -1.0f);
    Follow(0.2f, 500.0f);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(hud->failedExplication, "You have been outrun...");
}

// The limit applies to the shown distance, floored and divided by 1.5, and reaching it is still
// allowed: 90.5 gives 90 / 1.5 = 60 and passes, 91.5 gives 60.67 and fails. With limit 30 the same
// step lies between 45.5 and 46.5.
TEST_F(CopterChase, BeyondTheLimitFailsAndAtItDoesNot) {
    const struct {
        float behind, limit;
        bool lost;
    } cases[] = {{90.5f, 60.0f, false}, {91.5f, 60.0f, true}, {45.5f, 30.0f, false}, {46.5f, 30.0f, true}};
    for (const auto& c : cases) {
        SetUp();
        Fly(c.limit);
        Follow(4.0f, c.behind);
        EXPECT_EQ(Lost(), c.lost) << c.behind << " m behind, limit " << c.limit;
        TearDown();
    }
}

TEST_F(CopterChase, TheLargestDistanceIsTheScoreAndRatesAtTheLastScoringWaypoint) {
    Fly(100.0f);
    Follow(4.0f, 30.0f);
    Follow(1.0f, 60.0f);  // the worst moment: 40.0
    // Closing in to 15 m, shown as 10, must not lower the score: the maximum of 60 / 1.5 = 40
    // stays. It lies above 30 and within 45, which makes two stars.
    FollowUntil([&] { return copter->StopScoring; }, 15.0f);
    ASSERT_TRUE(copter->StopScoring);
    EXPECT_FLOAT_EQ(copter->maxDistance, 40.0f);
    EXPECT_FLOAT_EQ(Config::currentScore, 40.0f);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "40.0");
    EXPECT_TRUE(hud->isFin);
    EXPECT_TRUE(talon::GameObject::Find("EndMission")->GetComponent<Clignote>()->isWarning) << "the parking pad is armed";
    EXPECT_EQ(hud->msgTopLeft, "Nobody can outrun you !\nGo to the parking Pad");
    // 400 m shows as 266.67, well over the limit of 100, so just the end of scoring keeps this
    // from being a loss.
    Follow(4.0f, 400.0f);
    EXPECT_FALSE(Lost()) << "after the last scoring waypoint the helicopter may outrun the player";
}

// 45.9 floors to 45 and shows as 30. Both limits include their own value, so 30 keeps three stars
// and 45 keeps two, while a tenth more costs one.
TEST_F(CopterChase, RatingsByTheLargestDistanceAtAndAroundEachThreshold) {
    EXPECT_FLOAT_EQ(CopterRules::ShownDistance(45.9f), 30.0f);
    EXPECT_FLOAT_EQ(CopterRules::ShownDistance(0.0f), 0.0f);
    const struct {
        float maxDistance;
        int stars;
    } cases[] = {{0.0f, 3}, {30.0f, 3}, {30.1f, 2}, {31.0f, 2}, {45.0f, 2}, {45.1f, 1}, {46.0f, 1}};
    for (const auto& c : cases) EXPECT_EQ(CopterRules::Stars(c.maxDistance, 30.0f, 45.0f), c.stars) << c.maxDistance;
}

TEST_F(CopterChase, TheHelicopterLandsOnThePadFrozenWithItsRotorsWindingDown) {
    Fly(100.0f);
    FollowUntil([&] { return copter->isFinnished; }, 10.0f, 90.0f);
    // The message gives the loss flag, height along the route, current waypoint and step, to tell
    // a lost chase from a helicopter stuck on its way.
    ASSERT_TRUE(copter->isFinnished) << Lost() << " " << heli->transform()->position().z << " " << (copter->currentPos ? copter->currentPos->gameObject()->name() : "none") << " step " << Config::Step;
    EXPECT_TRUE(heli->GetComponent<talon::Rigidbody>()->isKinematic());
    const talon::Vector3 landed = heli->transform()->position();
    // The pad lies at height 1 and z = 90 with a reach of 2.5, so the helicopter may stop up to
    // that far off: z within 2.5 and height below 3.5.
    EXPECT_NEAR(landed.z, 90.0f, 2.5f);
    EXPECT_LT(landed.y, 3.5f);
    Config::Step = Config::stepWinMission;  // in any step
    // Eight seconds pass with the step changed to a win. The position has to stay exactly equal,
    // while the rotor goes on slowing to around 20, so neither depends on the mission still being
    // played.
    Frames(400);
    EXPECT_EQ(heli->transform()->position(), landed);
    auto* rotor = heli->transform()->Find("AIModele/ai_pale1")->gameObject()->GetComponent<HeliRotateY>();
    EXPECT_NEAR(rotor->getSpeed(), 20.0f, 5.0f);
}

TEST_F(CopterChase, ABranchIsTakenAtRandomAmongAllItsSuccessors) {
    std::set<std::string> taken;
    for (int seed = 0; seed < 12; ++seed) {
        SetUp();
        // Seeded after SetUp, so that nothing done there can use up random numbers first. The
        // seeds are fixed, which makes the twelve choices the same on each run.
        talon::Random::InitState(seed);
        Fly(100.0f);
        FollowUntil([&] { return copter->currentPos && copter->currentPos->gameObject()->name() != "ParcoursPos1"; }, 5.0f);
        // The flight may have ended without a current waypoint, so it is checked before its name
        // is taken. Comparing the whole set afterwards also catches a branch that was skipped or a
        // wrong point taken.
        if (copter->currentPos) taken.insert(copter->currentPos->gameObject()->name());
        TearDown();
    }
    EXPECT_EQ(taken, (std::set<std::string>{"BranchA", "BranchB"}));
}

TEST_F(CopterChase, WithoutACircuitTheHelicopterHoversAndNothingBreaks) {
    Fly(100.0f, false);
    const talon::Vector3 start = heli->transform()->position();
    Follow(5.0f, 9.0f);
    EXPECT_FALSE(Lost());
    EXPECT_NEAR(glm::length(heli->transform()->position() - start), 0.0f, 1e-3f);
    // 9 / 1.5 = 6 holds just for the horizontal distance; counting the height of 8 between
    // helicopter and player would give about 12 and show as 8.
    EXPECT_FLOAT_EQ(Config::currentScore, 6.0f);
}

TEST_F(CopterChase, AfterALossTheHelicopterStopsInsteadOfFlyingOn) {
    Fly(30.0f);
    Follow(4.0f, 10.0f);
    const float speedBefore = heli->GetComponent<AiPhysique>()->vitesseZ;
    // The helicopter has to be moving before the loss, otherwise finding its speed at zero
    // afterwards would prove nothing.
    ASSERT_GT(speedBefore, 1.0f);
    Follow(1.0f, 200.0f);
    ASSERT_TRUE(Lost());
    // Three more seconds run after the loss; both the forward force and the speed must then be
    // exactly zero, so the helicopter is held and not merely slowing down.
    Frames(150);
    auto* physique = heli->GetComponent<AiPhysique>();
    EXPECT_FLOAT_EQ(physique->forceZ, 0.0f);
    EXPECT_FLOAT_EQ(physique->vitesseZ, 0.0f);
}

}  // namespace
