/*
 * Scripts keys, touches, axes and tilt, then runs whole engine frames and checks what game code
 * would read. Scripted calls made before a frame show up in that frame, so each test scripts, runs
 * a frame and then reads. The input state is reached through static calls and shared by all tests,
 * so it is reset both before and after each one.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"

namespace talon {
namespace {

// Records what input looked like from inside Update, where game code asks.
class InputProbe : public Component {
public:
    struct Seen {
        bool escapeDown = false;
        std::vector<Touch> touches;
    };
    std::vector<Seen> frames;
    // Copies the answers during Update, so a test can look back at each frame after later ones
    // have changed the input.
    void Update() override { frames.push_back({Input::GetKeyDown(KeyCode::Escape), Input::touches()}); }
};

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Input::Reset();
        // Installed after both resets and before the first frame, so the engine's frames drive the
        // input from a clean state.
        InputSystem::Install();
        probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Input::Reset();
    }
    void frame() { Engine::Get().Frame(1.0f / 60.0f); }

    InputProbe* probe = nullptr;
};

// A single tap call plays out over several frames: the finger begins in the first, ends in the
// second and is gone in the third. The key's down edge shows in the first frame only.
TEST_F(ScriptedInputTest, UpdateSeesWhatWasScriptedBeforeTheFrame) {
    ScriptedInput::TapKey(KeyCode::Escape);
    ScriptedInput::Tap(3, {10.0f, 20.0f});
    frame();
    frame();
    frame();
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_TRUE(probe->frames[0].escapeDown);
    EXPECT_FALSE(probe->frames[1].escapeDown);
    ASSERT_EQ(probe->frames[0].touches.size(), 1u);
    EXPECT_EQ(probe->frames[0].touches[0].fingerId, 3);
    EXPECT_EQ(probe->frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe->frames[0].touches[0].position, Vector2(10.0f, 20.0f));
    ASSERT_EQ(probe->frames[1].touches.size(), 1u);
    EXPECT_EQ(probe->frames[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(probe->frames[2].touches.empty());
}

// The end call gives no position, so the finger must lift at its last one, (130, 90). The move's
// delta is the difference from the start: 130 - 100 = 30 and 90 - 100 = -10. A finger still counts
// in the frame it ends and is gone in the next.
TEST_F(ScriptedInputTest, ScriptedFingersMoveAndLiftWhereTheyLastWere) {
    ScriptedInput::TouchBegin(0, {100, 100});
    frame();
    ScriptedInput::TouchMove(0, {130, 90});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    ScriptedInput::TouchEnd(0);
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 90));
    EXPECT_EQ(Input::touchCount(), 1);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, AnAxisHeldByTheScriptWinsOverTheKeysUntilCleared) {
    ScriptedInput::SetKey(KeyCode::RightArrow, true);
    ScriptedInput::SetAxis("Horizontal", -0.25f);
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.25f);
    // The right arrow is still held, so the raw axis jumps to 1 at once, while the smoothed one
    // has only begun to climb and is just checked to be above 0.
    ScriptedInput::ClearAxis("Horizontal");
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
}

// With the axis at rest the reading points straight down. Full axis tilts it by 40 degrees, so x
// is sin 40°, about 0.64. A scripted reading then replaces the simulated one, even though the axis
// is still held at 1.
TEST_F(ScriptedInputTest, WithoutASensorTheAccelerometerTiltsWithHorizontal) {
    frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    ScriptedInput::SetAxis("Horizontal", 1.0f);
    frame();
    EXPECT_NEAR(Input::acceleration().x, std::sin(40.0f * Deg2Rad), 1e-6f);
    ScriptedInput::SetAcceleration({0.39f, -0.9f, 0.0f});
    frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.39f, -0.9f, 0.0f));
}

TEST_F(ScriptedInputTest, ReleaseAllLetsGoOfEverythingTheScriptHolds) {
    ScriptedInput::SetKey(KeyCode::Space, true);
    ScriptedInput::TouchBegin(2, {5, 5});
    ScriptedInput::SetAxis("Vertical", 1.0f);
    frame();
    // Letting go must look like a real release, with a key-up edge and an ended touch in the next
    // frame, so game code that waits for them isn't left hanging.
    ScriptedInput::ReleaseAll();
    frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(ScriptedInputTest, AnUnknownButtonNameReadsFalse) {
    ScriptedInput::SetKey(KeyCode::Space, true);
    frame();
    // Space is down and drives "Brake", so the false comes from the misspelt name and not from
    // idle input.
    EXPECT_FALSE(Input::GetButton("Brak"));
    EXPECT_TRUE(Input::GetButton("Brake"));
}

}  // namespace
}  // namespace talon
