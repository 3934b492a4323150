// Rules of time, delayed calls (Invoke) and routines, including time scale 0.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"

using namespace talon;
using probe::Events;
using probe::Probe;

namespace {

// Each test gets a probe on an active object named "timer". The log is emptied after the probe is
// made, so its Awake and OnEnable entries don't show up in it.
class TimeRules : public ::testing::Test {
protected:
    void SetUp() override {
        probe::Reset();
        probe_ = GameObject::Create("timer")->AddComponent<Probe>();
        Events().clear();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
    }
    Probe* probe_ = nullptr;
};

TEST_F(TimeRules, FrameTimeIsClampedAndScaledAndPhysicsStepsFollowGameTime) {
    struct Case {
        float frame, scale;
        float deltaTime;
        int fixedSteps;
    } cases[] = {
        {0.1f, 1.0f, 0.1f, 5},
        {2.0f, 1.0f, 1.0f / 3.0f, 16},  // a long stall counts as a third of a second
        {0.1f, 0.0f, 0.0f, 0},           // paused: no steps
        {0.01f, 1.0f, 0.01f, 0},         // shorter than a step: carried over
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps one case's carried-over remainder from adding a step
        // to the next.
        Engine::Get().Reset();
        Probe* p = GameObject::Create("p")->AddComponent<Probe>();
        // A frame of length zero gets Start out of the way without moving the clock, so the count
        // taken below is a clean baseline.
        Engine::Get().Frame(0.0f);  // Start
        Time::timeScale = c.scale;
        int before = p->fixedUpdates;
        Engine::Get().Frame(c.frame);
        EXPECT_NEAR(Time::deltaTime, c.deltaTime, 1e-6f) << c.frame << " x" << c.scale;
        EXPECT_EQ(p->fixedUpdates - before, c.fixedSteps) << c.frame << " x" << c.scale;
        // The unscaled time is neither clamped nor scaled: the 2 s stall still reads 2 s here
        // while deltaTime reads a third.
        EXPECT_NEAR(Time::unscaledDeltaTime, c.frame, 1e-6f);
    }
}

// The calls are scheduled out of due order on purpose. "a" and "x" share 0.2 s and keep their
// scheduling order, while 0.25 and 0.3 can fall due in the same 0.1 s frame and must still run by
// due time. Cancelling "a2" by name leaves its neighbours alone.
TEST_F(TimeRules, DelayedCallsRunInDueOrderThenSchedulingOrder) {
    std::vector<std::string> order;
    probe_->Invoke("b", 0.3f, [&] { order.push_back("b"); });
    probe_->Invoke("a", 0.2f, [&] { order.push_back("a"); });
    probe_->Invoke("a2", 0.2f, [&] { order.push_back("a2"); });
    probe_->Invoke("x", 0.2f, [&] { order.push_back("x"); });
    probe_->Invoke("x", 0.25f, [&] { order.push_back("x-second"); });  // several with one name
    probe_->CancelInvoke("a2");
    EXPECT_TRUE(probe_->IsInvoking("x"));
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "x", "x-second", "b"}));
    EXPECT_FALSE(probe_->IsInvoking());
}

TEST_F(TimeRules, DelayedCallsFireWhileInactiveButNeverAfterRemoval) {
    // Without a callable, Invoke finds the method registered under this name. At 0.1 s a frame,
    // 0.15 s falls due in the second frame.
    probe_->Invoke("Ping", 0.15f);
    probe_->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(probe_->calls, 1) << "by name, even while the object is inactive";
    probe_->gameObject()->SetActive(true);
    probe_->setEnabled(false);
    probe_->Invoke("Ping", 0.1f);
    Frames(2);
    EXPECT_EQ(probe_->calls, 2) << "and while the component is disabled";
    int lateCalls = 0;
    probe_->Invoke("late", 0.1f, [&] { ++lateCalls; });
    // Destroyed before any frame has run, so the call is still pending. It captures a local
    // counter, which would show a late run.
    Destroy(probe_->gameObject());
    Frames(3);
    EXPECT_EQ(lateCalls, 0) << "a removed object's calls are cancelled";
}

// One frame uses up half of the 0.2 s delay before the freeze. The 50 frozen frames must not count
// towards it, and the two frames after the thaw bring it due. Unscaled time keeps running and
// reaches about 5.1 s.
TEST_F(TimeRules, TimeScaleZeroFreezesGameTimeAndCallsButNotUpdates) {
    probe_->Invoke("Ping", 0.2f);
    Frames(1);
    Time::timeScale = 0.0f;
    int updatesBefore = probe_->updates;
    const double timeBefore = Time::time;
    Frames(50);
    EXPECT_EQ(probe_->calls, 0);
    EXPECT_EQ(Time::time, timeBefore);
    EXPECT_EQ(probe_->updates - updatesBefore, 50) << "Update still runs, with deltaTime 0";
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_GT(Time::unscaledTime, 5.0f);
    Time::timeScale = 1.0f;
    Frames(2);
    EXPECT_EQ(probe_->calls, 1);
}

// A game left running for days (or a soak at thousands of times real time) passes 500,000 s of
// game time; the clocks must still advance by a frame's share at any time scale.
TEST_F(TimeRules, TheClocksKeepAdvancingAfterDaysOfGameTime) {
    // Near 500,000 a single-precision float moves in steps of 1/32 s, so adding this test's 1/120
    // s of game time a frame would be rounded away. 120 frames make 2 s of real time and, at half
    // scale, 1 s of game time.
    Time::time = Time::fixedTime = Time::unscaledTime = Time::realtimeSinceStartup = 500000.0;
    Time::timeScale = 0.5f;
    probe_->Invoke("Ping", 0.5f);
    const double before = Time::time, realBefore = Time::unscaledTime;
    Frames(120, 1.0f / 60.0f);
    EXPECT_NEAR(Time::time - before, 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime - realBefore, 2.0, 1e-6);
    // Fixed time moves in whole steps, so it may differ from game time by up to one step.
    EXPECT_NEAR(Time::fixedTime - before, 1.0, Time::fixedDeltaTime + 1e-6);
    EXPECT_EQ(probe_->calls, 1) << "a delayed call falls due on the late clock too";
}

// The log is held by reference across the waits, so the caller's list must outlive the routine.
Routine Counter(std::vector<std::string>& log) {
    log.push_back("begin@" + std::to_string(Time::frameCount));
    co_await NextFrame{};
    log.push_back("frame@" + std::to_string(Time::frameCount));
    co_await WaitForSeconds{0.25f};
    log.push_back("seconds@" + std::to_string(Time::frameCount));
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer");
    // The inner routine starts within this same call, and the outer one goes on in the frame in
    // which the inner one ends.
    co_await Counter(log);
    log.push_back("outer-done@" + std::to_string(Time::frameCount));
}

TEST_F(TimeRules, RoutinesWaitFramesSecondsAndEachOther) {
    std::vector<std::string> log;
    Frames(1);  // frameCount now 1
    RoutineHandle h = probe_->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin@1"})) << "runs at once up to its first wait";
    EXPECT_TRUE(h.running());
    Frames(1);
    Frames(3);
    // The one-frame wait ends in frame 2, at 0.2 s. Adding 0.25 s gives 0.45 s, which frame 4 at
    // 0.4 s has not reached and frame 5 at 0.5 s has.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin@1", "frame@2", "seconds@5", "outer-done@5"}));
    EXPECT_FALSE(h.running());
}

TEST_F(TimeRules, RoutinesResumeFramesAtTimeScaleZeroAndStopWithTheirObject) {
    std::vector<std::string> log;
    Time::timeScale = 0.0f;
    probe_->StartCoroutine(Counter(log));
    Frames(10);
    EXPECT_EQ(log.size(), 2u) << "a one-frame wait resumes; the seconds wait is frozen";
    Time::timeScale = 1.0f;
    probe_->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(log.size(), 2u) << "deactivating the object ends its routines";

    probe_->gameObject()->SetActive(true);
    // The counter is a parameter and not a capture, because a coroutine keeps its parameters in
    // its own frame but leaves captures in the lambda object.
    auto forever = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    int ticks = 0;
    probe_->StartCoroutine(forever(ticks));
    Frames(5);
    // One tick comes at once from StartCoroutine, then one from each of the five frames.
    EXPECT_EQ(ticks, 6);
    // Removes only the component; its object stays, so this is a different path from the
    // deactivation above.
    Destroy(probe_);
    Frames(5);
    EXPECT_EQ(ticks, 6) << "removal cancels routines";
}

}  // namespace
