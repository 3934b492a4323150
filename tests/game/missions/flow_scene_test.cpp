// The mission flow in the real driving scene: the island's 25 pads and ten stars, the real
// truck with its many colliders driving onto a pad through the physics triggers, and the
// respawn rules measured against the pads' own respawn points.
#include <gtest/gtest.h>

#include <set>

#include "../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/StartMission.h"

namespace {

// Runs the flow in the loaded FreeFlight scene with real physics, so pads and stars react to the
// truck's own colliders and not to hooks called by the test. Tests move the truck with Teleport,
// let time pass with Run and compare its place with NearestRespawn, which works the rule out
// separately from the manager.
class FlowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        // Without this the scene would open with the intro camera, and the steps the tests expect
        // would come later.
        Config::showIntro = false;
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on to
        // use null pointers.
        ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("FreeFlight"));
        Run(0.1f);
        manager = talon::GameObject::Find("Missions")->GetComponent<ManageMission>();
        player = talon::GameObject::Find("Player");
        ASSERT_TRUE(manager && player);
    }
    // The engine, the configuration and the stored preferences are shared by the whole process, so
    // whatever is left behind would leak into the next test.
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame. With a step of 0.02 s, for instance, 0.1 s
        // could divide to 4.9999 and be cut to 4 frames instead of 5.
        const int frames = static_cast<int>(seconds / talon::Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < frames; ++i) talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);
    }
    // The respawn point the rules choose for a truck at `at`, worked out here from the pads.
    talon::Vector3 NearestRespawn(const talon::Vector3& at) const {
        // The fallback point stands unless some pad's respawn point lies closer than 10000. The
        // comparison is strict, so of two equally near pads the first in the list wins.
        talon::Vector3 best = manager->spawno->position();
        float bestDistance = 10000.0f;
        for (const auto& pad : manager->allMission) {
            // The distance is taken to the respawn point, not to the pad's centre, which can
            // favour another pad.
            const float d = Utils::DistanceFast(pad->ReSpawn->position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = pad->ReSpawn->position();
            }
        }
        return best;
    }
    void Teleport(const talon::Vector3& to) {
        auto* body = player->GetComponent<talon::Rigidbody>();
        // Speed and spin are cleared, or the truck would carry its old motion on from the new
        // place.
        body->setVelocity(talon::Vector3(0.0f));
        body->setAngularVelocity(talon::Vector3(0.0f));
        player->transform()->setPosition(to);
    }
    static float Apart(const talon::Vector3& a, const talon::Vector3& b) { return glm::length(a - b); }

    ManageMission* manager = nullptr;
    talon::GameObject* player = nullptr;
};

TEST_F(FlowSceneTest, TheIslandGivesTwentyFivePadsAndTenStarsEachWithItsOwnNumber) {
    // Sets drop duplicates, so 25 distinct pad numbers between 1 and 25 mean that each number in
    // that range occurs. For the stars only the number of distinct values is checked.
    std::set<int> pads, stars;
    for (const auto& pad : manager->allMission) pads.insert(pad->ID);
    EXPECT_EQ(pads.size(), 25u);
    EXPECT_EQ(*pads.begin(), 1);
    EXPECT_EQ(*pads.rbegin(), 25);
    auto* main = talon::GameObject::Find("MainStars")->GetComponent<StarsMain>();
    for (const auto& star : main->allStars) stars.insert(star->ID);
    EXPECT_EQ(stars.size(), 10u);
    EXPECT_EQ(manager->tabStar.size(), 25u);
}

TEST_F(FlowSceneTest, SceneStartMovesTheTruckFromItsStoredPlaceToTheNearestRespawn) {
    // The place the truck has in the scene data. The scene start has already moved it away, so it
    // is written out here to work out the expected point.
    const talon::Vector3 stored{-587.0f, 10.27f, -1334.98f};
    // The tolerance is wide because SetUp has already run a few physics frames, in which the truck
    // can settle.
    EXPECT_LT(Apart(player->transform()->position(), NearestRespawn(stored)), 1.0f);
}

TEST_F(FlowSceneTest, DrivingOntoAPadStartsThePreLaunchOnceAndBackingOutLeavesItSpent) {
    Run(1.2f);  // the start wait
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    StartMission* pad = manager->PadById(7);
    // Placed slightly above the pad, so that the truck enters the trigger through the physics step
    // that follows.
    Teleport(pad->transform()->position() + talon::Vector3(0.0f, 1.0f, 0.0f));
    Run(0.1f);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_GE(pad->nbEnter, 2) << "the truck has several colliders on the player layer";
    // Several colliders entered, but they count as one entry.
    EXPECT_EQ(talon::PlayerPrefs::GetInt("MissionEnter7"), 1);
    manager->onClickAbortMission();
    // For a whole second the physics keeps reporting the truck inside the trigger, which is what a
    // spent pad has to ignore.
    Run(1.0f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "still on the pad: nothing starts again";
    EXPECT_EQ(talon::PlayerPrefs::GetInt("MissionEnter7"), 1);
    // The respawn point lies outside the trigger. A respawned truck therefore doesn't start the
    // same mission again by itself.
    Teleport(manager->PadById(7)->ReSpawn->position());
    Run(0.2f);
    EXPECT_EQ(pad->nbEnter, 0);
    EXPECT_FALSE(pad->isGoingOn) << "re-armed once every collider has left";
}

TEST_F(FlowSceneTest, DrowningWhileDrivingFreelyThenRetryRespawnsAtTheNearestPad) {
    Run(1.2f);
    // Taken from pad 12 but off to the side and lower, so that the truck is clear of the pad's
    // centre when it is lost.
    const talon::Vector3 sunk = manager->PadById(12)->transform()->position() + talon::Vector3(35.0f, -2.0f, 20.0f);
    Teleport(sunk);
    Run(0.05f);
    manager->LostMission();  // what the water does
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    manager->onClickLostEndRetry();
    // No frame runs between the click and this check, so the tolerance can be tight. The expected
    // point is worked out from sunk, which assumes that the short run before the loss moved the
    // truck too little to change the nearest pad.
    EXPECT_LT(Apart(player->transform()->position(), NearestRespawn(sunk)), 0.01f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(FlowSceneTest, DrivingThroughABonusStarTakesItOnce) {
    Run(1.2f);
    auto* main = talon::GameObject::Find("MainStars")->GetComponent<StarsMain>();
    StarsOne* star = main->allStars.front().get();
    ASSERT_TRUE(star->Available);
    // The truck is set one unit below the star's centre so that its colliders overlap the star.
    Teleport(star->transform()->position() - talon::Vector3(0.0f, 1.0f, 0.0f));
    Config::refreshObjectQualityTime = 999.0f;  // as after every teleport: near objects show at once
    Run(0.5f);
    EXPECT_FALSE(star->Available);
    EXPECT_FALSE(star->gameObject()->activeSelf());
    EXPECT_EQ(talon::PlayerPrefs::GetInt("star-" + std::to_string(star->ID)), 1);
    // The truck has many colliders and stays for half a second, yet the count of found stars goes
    // up by one only. The star must become unavailable at the first touch.
    EXPECT_EQ(talon::PlayerPrefs::GetInt("findstars"), 1);
    EXPECT_EQ(Config::STARS, 3);
}

}  // namespace
