// The autoplay in the real driving scene: a mission it runs out of time on is left for
// free driving, and the next mission is played and won from there; a mission whose kind
// is not built is reported as such without being started.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "game/autopilot/Autoplay.h"
#include "game/autopilot/MissionSession.h"
#include "game/missions/StartMission.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "engine/core/SourceTree.h"

namespace {

// Where the truck went, frame by frame: a placed truck jumps, a driven one does not.
class TruckTrace : public talon::Component {
public:
    // Position at the previous late update; it means nothing until started is true.
    talon::Vector3 last{0.0f};
    bool started = false;
    // Largest distance covered between two consecutive late updates. The total in driven follows
    // the path taken, so a detour makes it longer than the straight line.
    float longestStep = 0.0f;
    float driven = 0.0f;

protected:
    // The first call only stores the position. Without that, the distance from the zero vector to
    // the truck would be counted as a step and look like a jump.
    void LateUpdate() override {
        const talon::Vector3 p = transform()->position();
        if (started) {
            const float step = glm::length(p - last);
            longestStep = std::max(longestStep, step);
            driven += step;
        }
        last = p;
        started = true;
    }
};

class AutoplayScene : public ::testing::Test {
protected:
    // The order matters: saved preferences and Config are cleared before InitializeRunOnce, so
    // what it sets is not reset again. showIntro starts as true, so it is turned off after the
    // reset and before the scene loads.
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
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

// Both missions run in one loaded scene with no reset between them, so anything the abandoned
// mission leaves behind can spoil the second one.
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
    // A win reported without a real run through the course would take next to no simulated time.
    EXPECT_GT(next.simSeconds, 10.0);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone) << "Continue was pressed";

    // A kind not built yet, while one is left.
    int unbuiltMission = 0;
    // Stops at the lowest number that is not built. If all 25 are built it stays 0 and the block
    // below is skipped.
    for (int n = 1; n <= 25 && unbuiltMission == 0; ++n)
        if (!MissionBuilt(n)) unbuiltMission = n;
    if (unbuiltMission != 0) {
        const AutoplayResult unbuilt = PlayMission(unbuiltMission, AutoplaySettings{});
        EXPECT_EQ(unbuilt.result, "not built") << unbuiltMission;
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    }
}

TEST_F(AutoplayScene, TheTruckIsDrivenOntoThePadAndThePadOpensTheBriefing) {
    ASSERT_TRUE(MissionSession::RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 10.0));
    talon::GameObject* player = talon::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // Attached before the drive begins, so the whole way is measured.
    auto* trace = player->AddComponent<TruckTrace>();
    StartMission* pad = MissionSession::PadOf(13);
    ASSERT_NE(pad, nullptr);
    const talon::Vector3 from = player->transform()->position();
    // The distance also gives the step check below its force: placing the truck on the pad would
    // show as one step of about this length, far over the limit of 1.
    ASSERT_GT(glm::length(pad->transform()->position() - from), 100.0f) << "a real drive";

    ASSERT_TRUE(MissionSession::DriveOntoPad(*pad));
    EXPECT_EQ(Config::Step, Config::stepLoadingMission) << "the pad took the truck";
    EXPECT_EQ(Config::currentMISSION.Id, 13);
    EXPECT_LT(trace->longestStep, 1.0f) << "never placed: no jump between two frames";
    // The tenth of slack covers stopping short of the pad's middle: with 100 to go and the truck
    // held 9 away, about 91 is driven, still over 90.
    EXPECT_GT(trace->driven, glm::length(pad->transform()->position() - from) * 0.9f);
    const talon::Vector3 at = player->transform()->position(), padAt = pad->transform()->position();
    EXPECT_LT(std::hypot(at.x - padAt.x, at.z - padAt.z), 9.0f) << "held by the pad, a truck length from its middle at most";
    EXPECT_TRUE(MissionSession::PressWhenReady("onClickLaunchMission", 10.0)) << "and the briefing opened";
}

}  // namespace
