// The frame-rate monitor: four seconds that disagree with the current state switch
// LOW_FPS (whatever seconds come between), VERY_LOW_FPS looks at the fourth second only
// and never clears, and a forced low rate is never lifted.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/world/Fps.h"

using namespace talon;

namespace {

// Feeds the frame-rate monitor artificial frame times and checks the flags it writes to Config.
// PlaySeconds calls CountFrame directly with times from clock_, so no engine frames run and the
// results do not depend on the machine. The monitor keeps its counters from one second to the
// next, and a test that wants a fresh start has to clear them.
class FrameRateMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
        fps_ = GameObject::Create("Fps")->AddComponent<Fps>();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
    }
    // Plays whole seconds at the given frame rates; returns LOW_FPS after each second.
    std::vector<bool> PlaySeconds(const std::vector<int>& rates) {
        std::vector<bool> low;
        for (int f : rates) {
            const float start = clock_;
            // Spreads f frames strictly inside the second: at a rate of 25 they fall at 1/26 to
            // 25/26, so none touches the boundary.
            for (int k = 0; k < f; ++k) fps_->CountFrame(start + static_cast<float>(k + 1) / static_cast<float>(f + 1));
            clock_ = start + 1.0f;
            // This call only closes the second. It is not counted as a frame, which is why nbFPS
            // equals the rate exactly.
            fps_->CountFrame(clock_);  // the frame that closes the second
            low.push_back(Config::LOW_FPS);
        }
        return low;
    }
    Fps* fps_ = nullptr;
    // Runs on across calls, so that time never goes backwards for the monitor.
    float clock_ = 0.0f;
};

// A second is slow below 30, and seconds that agree with the current state do not clear the count.
// With 25 and 35 alternating, the slow ones are numbers 1, 3, 5 and 7, so the flag turns on at the
// seventh. Recovery from 30, 29, 31, 45, 60 skips the 29 and comes at the fifth. Very low needs 20
// or less in the deciding second: 22 after three at 15 is not enough.
TEST_F(FrameRateMonitor, FourDisagreeingSecondsSwitchTheFlag) {
    struct Case {
        const char* what;
        bool startLow, forced;
        std::vector<int> rates;
        std::vector<bool> low;
        bool veryLow;
    } cases[] = {
        {"alternating slow and fast: the fourth slow second", false, false, {25, 35, 25, 35, 25, 35, 25},
         {false, false, false, false, false, false, true}, false},
        {"three at 15 then one at 22: low, not very low", false, false, {15, 15, 15, 22}, {false, false, false, true}, false},
        {"four at 20 or less: very low", false, false, {40, 10, 10, 10, 20}, {false, false, false, false, true}, true},
        {"30 is not slow", false, false, {30, 30, 30, 30, 30}, {false, false, false, false, false}, false},
        {"recovers after four good seconds", true, false, {30, 29, 31, 45, 60}, {true, true, true, true, false}, false},
        {"a forced low rate is kept", true, true, {60, 60, 60, 60, 60}, {true, true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        Config::ResetToDefaults();
        Config::LOW_FPS = c.startLow;
        Config::forceLOWFPS = c.forced;
        // All cases share one monitor, so its counters are cleared and its second is made to start
        // at the current clock_.
        fps_->countLowFps = 0;
        fps_->currentFPS = 0;
        fps_->lastTime = clock_;
        EXPECT_EQ(PlaySeconds(c.rates), c.low) << c.what;
        EXPECT_EQ(Config::VERY_LOW_FPS, c.veryLow) << c.what;
        EXPECT_EQ(fps_->nbFPS, c.rates.back()) << c.what << ": the last whole second's count";
    }
}

TEST_F(FrameRateMonitor, VeryLowStaysOnceSetAndTheOverlayLinesReadTheState) {
    PlaySeconds({10, 10, 10, 10});
    ASSERT_TRUE(Config::LOW_FPS);
    ASSERT_TRUE(Config::VERY_LOW_FPS);
    // Four fast seconds are just enough to clear LOW_FPS again.
    PlaySeconds({60, 60, 60, 60});
    EXPECT_FALSE(Config::LOW_FPS);
    EXPECT_TRUE(Config::VERY_LOW_FPS) << "never cleared for the run";
    Config::Step = 5;
    Config::MissionStep = 2;
    EXPECT_EQ(fps_->FpsLine(), "LowFps : False - 60");
    EXPECT_EQ(Fps::StepLine(), "Step : 5 - MStep : 2");
}

}  // namespace
