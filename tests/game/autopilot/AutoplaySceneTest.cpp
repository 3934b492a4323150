// The autoplay in the real driving scene: a mission it runs out of time on is left for
// free driving, and the next mission is played and won from there; a mission whose kind
// is not built is reported as such without being started.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/autopilot/Autoplay.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"

namespace {

class AutoplayScene : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Resources::SetAssetsRoot(KESTREL_ASSETS_DIR);
        talon::PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
        InitializeRunOnce(800, 480, 160.0f);
        Config::showIntro = false;
        ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("FreeFlight"));
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
};

TEST_F(AutoplayScene, AMissionOutOfTimeIsLeftAndTheNextIsWonFromFreeDriving) {
    AutoplaySettings hurried;
    hurried.missionTimeout = 3.0;
    const AutoplayResult late = PlayMission(10, hurried);
    EXPECT_EQ(late.result, "timeout");
    EXPECT_EQ(Config::MissionStep, Config::mstepNone) << "back to free driving";
    EXPECT_EQ(talon::GameObject::Find("M10-prefab"), nullptr) << "the abandoned course is gone";

    const AutoplayResult next = PlayMission(13, AutoplaySettings{});
    EXPECT_EQ(next.result, "won");
    EXPECT_EQ(next.stars, 3);
    EXPECT_GT(next.simSeconds, 10.0);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone) << "Continue was pressed";

    const AutoplayResult unbuilt = PlayMission(6, AutoplaySettings{});
    EXPECT_EQ(unbuilt.result, "not built");
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

}  // namespace
