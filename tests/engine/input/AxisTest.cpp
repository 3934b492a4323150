/*
 * Feeds key and gamepad events to a private InputState and checks the axes and buttons it reports.
 * Events wait in a queue until the frame advances, so each check queues first, then advances, then
 * reads. The fixture remembers which keys it holds and queues only the changes, which lets a test
 * state the wanted keys for each frame. That memory must be cleared whenever the input state is
 * reset.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace talon {
namespace {

constexpr float kStep = 0.1f;  // seconds a frame, so the default rates move 0.3 a frame

class AxisTest : public ::testing::Test {
protected:
    // Holds exactly `keys` from now on.
    void hold(const std::set<KeyCode>& keys) {
        // Only differences are queued, so a key that stays held gets no second press.
        for (KeyCode k : held)
            if (!keys.count(k)) state.Queue(InputEvent::KeyChange(k, false));
        for (KeyCode k : keys)
            if (!held.count(k)) state.Queue(InputEvent::KeyChange(k, true));
        held = keys;
    }
    void stick(GamepadAxis axis, float value, int pad = 0) {
        InputEvent e;
        e.type = InputEvent::Type::GamepadAxis;
        e.axis = axis;
        e.value = value;
        e.pad = pad;
        state.Queue(e);
    }
    void frame() { state.AdvanceFrame(kStep); }

    InputState state;
    std::set<KeyCode> held;
};

TEST_F(AxisTest, KeyboardAxisWalksWithSensitivityFallsWithGravityAndSnaps) {
    struct Step {
        const char* what;
        std::set<KeyCode> keys;
        float value, raw;
    };
    // Each row starts from the value the row before left. After 0.4, pressing left first drops the
    // value to 0 and then moves it by 0.3, giving -0.3; without the snap it would be 0.1. Opposite
    // keys give raw 0, so the value falls back by gravity, and a fall of 0.3 from 0.3 must stop at
    // 0 and not cross it.
    const std::vector<Step> timeline = {
        {"right pressed", {KeyCode::RightArrow}, 0.3f, 1.0f},
        {"held", {KeyCode::RightArrow}, 0.6f, 1.0f},
        {"held", {KeyCode::RightArrow}, 0.9f, 1.0f},
        {"held: stops at 1", {KeyCode::RightArrow}, 1.0f, 1.0f},
        {"released: gravity", {}, 0.7f, 0.0f},
        {"released", {}, 0.4f, 0.0f},
        {"left snaps through 0 first", {KeyCode::A}, -0.3f, -1.0f},
        {"both directions: back to rest", {KeyCode::A, KeyCode::D}, 0.0f, 0.0f},
        {"second binding of the same axis", {KeyCode::D}, 0.3f, 1.0f},
        {"released below one step lands on 0", {}, 0.0f, 0.0f},
    };
    for (const Step& s : timeline) {
        SCOPED_TRACE(s.what);
        hold(s.keys);
        frame();
        EXPECT_NEAR(state.GetAxis("Horizontal"), s.value, 1e-5f);
        EXPECT_EQ(state.GetAxisRaw("Horizontal"), s.raw);
    }
}

// The expected values fit a dead zone of 0.19 with the rest stretched to the full range: (0.595 -
// 0.19) / (1 - 0.19) = 0.5. A stick at 0.2 therefore counts as only about 0.012 and loses to the
// key's first step of -0.3.
TEST_F(AxisTest, GamepadValuesPassADeadZoneAndTheLargerMagnitudeWins) {
    struct Case {
        const char* name;
        GamepadAxis axis;
        float padValue;
        std::set<KeyCode> keys;
        const char* axisName;
        float expected;
    } cases[] = {
        {"inside the dead zone", GamepadAxis::LeftX, 0.19f, {}, "Horizontal", 0.0f},
        {"rescaled past it", GamepadAxis::LeftX, 0.595f, {}, "Horizontal", 0.5f},
        {"full left", GamepadAxis::LeftX, -1.0f, {}, "Horizontal", -1.0f},
        {"stick up is positive Vertical", GamepadAxis::LeftY, -1.0f, {}, "Vertical", 1.0f},
        {"right trigger drives forward", GamepadAxis::TriggerRight, 1.0f, {}, "Vertical", 1.0f},
        {"left trigger backwards", GamepadAxis::TriggerLeft, 1.0f, {}, "Vertical", -1.0f},
        {"a small stick loses to the key", GamepadAxis::LeftX, 0.2f, {KeyCode::LeftArrow}, "Horizontal", -0.3f},
        {"a large stick beats the key", GamepadAxis::LeftX, 1.0f, {KeyCode::LeftArrow}, "Horizontal", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.Reset();
        // Cleared along with the state; otherwise hold() would take a key from the last case as
        // still down and queue no press for it.
        held.clear();
        hold(c.keys);
        stick(c.axis, c.padValue);
        frame();
        EXPECT_NEAR(state.GetAxis(c.axisName), c.expected, 1e-5f);
    }
}

TEST_F(AxisTest, TwoPadsDoNotCancelEachOther) {
    stick(GamepadAxis::LeftX, 1.0f, 0);
    // The idle pad reports after the pushed one, so this fails if the latest report simply
    // replaces the value or if both pads share one slot.
    stick(GamepadAxis::LeftX, 0.0f, 1);
    frame();
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 1.0f);
}

// Space and the pad button both drive "Brake". The button counts as one: a second press while it
// is down gives no new down edge, and letting go of Space gives no up edge while the pad button
// still holds it.
TEST_F(AxisTest, BrakeGoesDownWithItsFirstKeyAndUpWithItsLast) {
    hold({KeyCode::Space});
    frame();
    EXPECT_TRUE(state.GetButtonDown("Brake"));
    state.Queue(InputEvent::KeyChange(KeyCode::JoystickButton0, true, InputSource::FirstGamepad));
    frame();
    EXPECT_FALSE(state.GetButtonDown("Brake"));
    hold({});
    frame();
    EXPECT_FALSE(state.GetButtonUp("Brake"));
    EXPECT_TRUE(state.GetButton("Brake"));
    state.Queue(InputEvent::KeyChange(KeyCode::JoystickButton0, false, InputSource::FirstGamepad));
    frame();
    EXPECT_TRUE(state.GetButtonUp("Brake"));
}

}  // namespace
}  // namespace talon
