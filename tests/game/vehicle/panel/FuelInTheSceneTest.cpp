// Fuel in the real driving scene: a tank stored empty starts full with no refuel screen;
// running dry by driving opens the refuel screen, and its Go refills the tank and leaves
// the truck where it ran dry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/autopilot/MissionSession.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "game/core/StoredKeys.h"
#include "game/vehicle/PlayerMove.h"
#include "game/vehicle/ToolBoard.h"
#include "engine/core/SourceTree.h"

namespace {

// Runs the real FreeFlight scene frame by frame and follows the fuel through the stored value, the
// board's FillFuelCL and Config::Step. The engine, the stored preferences and Config are shared by
// the whole process, so they are reset both before and after each test. Loading is left to the
// test, which may first store a fuel value for the scene to start from.
class FuelInTheScene : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
        talon::PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
    void Load() {
        InitializeRunOnce(800, 480, 160.0f);
        Config::showIntro = false;
        ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("FreeFlight"));
        // The board and the player are looked up once the game has reached its driving step, not
        // straight after the load.
        ASSERT_TRUE(MissionSession::RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 10.0));
        auto boards = talon::Engine::Get().scene().FindObjectsOfType<ToolBoard>();
        ASSERT_FALSE(boards.empty());
        board = boards.front();
        player = talon::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
    }
    ToolBoard* board = nullptr;
    talon::GameObject* player = nullptr;
};

TEST_F(FuelInTheScene, ATankStoredEmptyStartsFullWithNoRefuelScreen) {
    talon::PlayerPrefs::SetFloat(StoredKeys::Fuel, 0.0f);
    Load();
    bool refuelScreen = false;
    // The condition never holds, so the full 3 seconds are played, and a refuel step that came and
    // went in between is still remembered.
    MissionSession::RunUntil(
        [&] {
            refuelScreen = refuelScreen || Config::Step == Config::stepRefuel;
            return false;
        },
        3.0);
    EXPECT_FALSE(refuelScreen);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(board->FillFuelCL, 1.0f);
    // The fallback of -1 tells a missing key from a stored one: the full tank has been written
    // back over the stored 0.
    EXPECT_FLOAT_EQ(talon::PlayerPrefs::GetFloat(StoredKeys::Fuel, -1.0f), 1.0f);
}

TEST_F(FuelInTheScene, RunningDryOpensTheRefuelScreenAndGoRefillsWhereTheTruckStands) {
    Load();
    board->FillFuelCL = 0.004f;  // a few tens of metres left
    auto* move = player->GetComponent<PlayerMove>();
    ASSERT_TRUE(MissionSession::RunUntil(
        [&] {
            // Given again at each check, which keeps the throttle pressed until the tank is empty.
            move->Forward(1.0f);
            return Config::Step == Config::stepRefuel;
        },
        30.0))
        << "the tank runs dry on the way";
    // Taken at the moment the step changes. The truck may still roll while the box comes up, hence
    // the 15 m allowed below and a second position taken once the box is showing.
    const talon::Vector3 dry = player->transform()->position();
    talon::GameObject* box = talon::GameObject::Find("Canvas/LoadingMissionBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(MissionSession::RunUntil([&] { return box->activeInHierarchy(); }, 10.0)) << "the refuel screen";
    const talon::Vector3 at = player->transform()->position();
    EXPECT_LT(std::hypot(at.x - dry.x, at.z - dry.z), 15.0f) << "stopped behind the refuel screen";
    ASSERT_TRUE(MissionSession::PressWhenReady("onClickLoadingRefuelEnd", 5.0)) << "the refuel screen's Go";
    talon::App::StepFrame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FLOAT_EQ(board->FillFuelCL, 1.0f);
    // Two more seconds give the truck time to roll or be moved, if anything would do so. Height is
    // left out of the distance.
    MissionSession::RunUntil([] { return false; }, 2.0);
    const talon::Vector3 after = player->transform()->position();
    EXPECT_LT(std::hypot(after.x - at.x, after.z - at.z), 0.3f) << "Go leaves the truck where it ran dry, held";
}

}  // namespace
