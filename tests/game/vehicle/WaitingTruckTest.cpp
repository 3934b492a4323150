// A truck that waits (for its first throttle, for the briefing after a pad, behind a
// dialog) stands still where it waits, even on a slope: the brake it is told to hold
// reaches the wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicle/PlayerMove.h"
#include "tests/game/autopilot/IslandDriveFixture.h"

namespace {

using autopilot_test::AutopilotOnIsland;

float Travelled(const talon::Vector3& from, const talon::Vector3& to) { return std::hypot(to.x - from.x, to.z - from.z); }

TEST_F(AutopilotOnIsland, AFreshTruckWaitingForItsFirstThrottleStaysPutOnASlope) {
    Config::Step = Config::stepInGameButNotReady;
    Place(Pad(1).respawn);  // on a slope: an unbraked truck rolls about 14 m in 10 s here
    truck->GetComponent<PlayerMove>()->StartMe();
    Frames(50);  // settle on the wheels
    const talon::Vector3 settled = truck->transform()->position();
    Frames(500);
    EXPECT_LT(Travelled(settled, truck->transform()->position()), 0.3f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "still waiting for the throttle";
}

TEST_F(AutopilotOnIsland, ATruckHeldForABriefingStopsAndStays) {
    Config::Step = Config::stepInGameButNotReady;
    Place(Pad(1).respawn);
    auto* move = truck->GetComponent<PlayerMove>();
    move->Forward(1.0f);  // the first throttle
    for (int i = 0; i < 150; ++i) {
        move->Forward(1.0f);
        Frames(1);
    }
    ASSERT_GT(truck->GetComponent<CarPhysics>()->Speed, 3.0f) << "under way";
    // What the mission manager does on a pad, a dialog or an empty tank: a waiting step
    // and the controls at rest.
    Config::Step = Config::stepLoadingMission;
    move->Reset(0);
    Frames(250);
    const talon::Vector3 stopped = truck->transform()->position();
    EXPECT_LT(std::fabs(truck->GetComponent<CarPhysics>()->Speed), 0.2f);
    Frames(500);
    EXPECT_LT(Travelled(stopped, truck->transform()->position()), 0.3f);
}

}  // namespace
