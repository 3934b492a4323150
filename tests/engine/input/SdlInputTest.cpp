/*
 * Feeds hand-made SDL events to SdlInputTranslator and checks what InputState then reports for
 * touches, mouse, keys, gamepad and accelerometer. A test passes events through send(), which lets
 * the translator record them in the shared state, then calls frame() to advance that state, and
 * only then reads it. Expected positions are in pixels with a bottom-left origin, while the events
 * carry SDL's top-left one. Several tests run a table of cases against one fixture, so a row may
 * start from what the row before left behind unless the loop calls state.Reset().
 */
#include "engine/input/SdlInputTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "SdlEvents.h"
#include "engine/math/Mathf.h"

namespace talon {
namespace {

using namespace testing_support;

constexpr float kFrame = 1.0f / 60.0f;

// Where SDL's normalised finger coordinates land on an 800 x 480 screen, bottom-left origin.
float px(float x) { return x * 799.0f; }
// SDL's y grows downwards, hence the flip. The scale is the last pixel row, 479, not the height: y
// = 0.25 gives 0.75 * 479 = 359.25, and y = 1 gives 0.
float py(float y) { return (1.0f - y) * 479.0f; }

class SdlInputTest : public ::testing::Test {
protected:
    // Window and drawable sizes are equal here, so mouse coordinates need no scaling, only the
    // flip of y.
    SdlInputTest() : sdl(state) { sdl.SetWindowSize(800, 480, 800, 480); }

    void send(const SDL_Event& e) { sdl.Translate(e); }
    void frame() { state.AdvanceFrame(kFrame); }

    // Must stay declared before sdl: members are built in declaration order, and sdl is
    // constructed from state.
    InputState state;
    SdlInputTranslator sdl;
};

struct ExpectedTouch {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    // Zero by default, so rows for a touch that did not move in that frame can leave it out.
    Vector2 delta{0.0f};
};

// One step of a touch script: the events sent before the frame, and the complete list of touches
// the state must report after it.
struct TouchFrame {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<ExpectedTouch> expected;  // in the order the fingers went down
};

void expectTouches(const InputState& state, const std::vector<ExpectedTouch>& expected) {
    const auto& touches = state.touches();
    // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
    // still goes on to its next frame.
    ASSERT_EQ(touches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        EXPECT_EQ(touches[i].fingerId, expected[i].fingerId);
        EXPECT_EQ(touches[i].phase, expected[i].phase);
        EXPECT_NEAR(touches[i].position.x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(touches[i].position.y, expected[i].position.y, 1e-3f);
        EXPECT_NEAR(touches[i].deltaPosition.x, expected[i].delta.x, 1e-3f);
        EXPECT_NEAR(touches[i].deltaPosition.y, expected[i].delta.y, 1e-3f);
    }
}

// SDL's finger ids 100 and 200 become 0 and 1, the lowest free numbers. Once 100 has lifted and
// its Ended frame has passed, finger 300 takes over id 0, yet it is listed after id 1, because the
// order is that of going down and not of the ids.
TEST_F(SdlInputTest, TwoFingersKeepTheirIdsThroughEveryPhase) {
    // The first finger goes from a0 = (199.75, 239.5) to a1 = (239.7, 239.5), so its Moved frame
    // expects a delta of 39.95 pixels in x and none in y.
    const Vector2 a0(px(0.25f), py(0.5f)), a1(px(0.30f), py(0.5f)), b(px(0.75f), py(0.25f)), c(px(0.5f), py(0.9f));
    const std::vector<TouchFrame> frames = {
        {"first finger down", {FingerEvent(SDL_FINGERDOWN, 100, 0.25f, 0.5f)}, {{0, TouchPhase::Began, a0}}},
        {"second down while the first moves",
         {FingerEvent(SDL_FINGERDOWN, 200, 0.75f, 0.25f), FingerEvent(SDL_FINGERMOTION, 100, 0.30f, 0.5f)},
         {{0, TouchPhase::Moved, a1, a1 - a0}, {1, TouchPhase::Began, b}}},
        {"both resting", {}, {{0, TouchPhase::Stationary, a1}, {1, TouchPhase::Stationary, b}}},
        {"first lifts", {FingerEvent(SDL_FINGERUP, 100, 0.30f, 0.5f)},
         {{0, TouchPhase::Ended, a1}, {1, TouchPhase::Stationary, b}}},
        {"a new finger reuses the free id", {FingerEvent(SDL_FINGERDOWN, 300, 0.5f, 0.9f)},
         {{1, TouchPhase::Stationary, b}, {0, TouchPhase::Began, c}}},
        {"both lift together",
         {FingerEvent(SDL_FINGERUP, 200, 0.75f, 0.25f), FingerEvent(SDL_FINGERUP, 300, 0.5f, 0.9f)},
         {{1, TouchPhase::Ended, b}, {0, TouchPhase::Ended, c}}},
        {"screen empty", {}, {}},
    };
    // The rows form one continuous story: the state is not reset between them, so reordering or
    // dropping a row changes what the later ones should expect.
    for (const TouchFrame& f : frames) {
        SCOPED_TRACE(f.what);
        for (const SDL_Event& e : f.events) send(e);
        frame();
        expectTouches(state, f.expected);
    }
}

// A touch has a single phase per frame, so a whole tap arriving at once has to be spread over two
// frames; otherwise code waiting for Began would miss quick taps.
TEST_F(SdlInputTest, APressAndReleaseBetweenTwoFramesIsStillSeenAsBeganThenEnded) {
    send(FingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    send(FingerEvent(SDL_FINGERMOTION, 5, 0.2f, 0.1f));
    send(FingerEvent(SDL_FINGERUP, 5, 0.2f, 0.1f));
    frame();
    // The drag is not visible yet: Began is reported where the finger went down, with no delta.
    expectTouches(state, {{0, TouchPhase::Began, {px(0.1f), py(0.1f)}}});
    frame();
    // The held-back motion and release come out together: Ended at the last position, with the 0.1
    // * 799 = 79.9 pixels of the drag as its delta.
    expectTouches(state, {{0, TouchPhase::Ended, {px(0.2f), py(0.1f)}, {px(0.2f) - px(0.1f), 0.0f}}});
    frame();
    expectTouches(state, {});
}

// The input layer knows nothing of on-screen controls: a finger anywhere, the corners and
// a drag past the edge of the window included, is a touch.
TEST_F(SdlInputTest, TouchesOutsideEveryControlAreReportedWithBottomLeftPixels) {
    send(FingerEvent(SDL_FINGERDOWN, 1, 0.0f, 0.0f));  // top-left corner
    send(FingerEvent(SDL_FINGERDOWN, 2, 1.0f, 1.0f));  // bottom-right corner
    frame();
    expectTouches(state, {{0, TouchPhase::Began, {0.0f, 479.0f}}, {1, TouchPhase::Began, {799.0f, 0.0f}}});
    // A drag beyond the window is not clamped: 1.25 * 799 = 998.75, a delta of 199.75 from the
    // corner at 799.
    send(FingerEvent(SDL_FINGERMOTION, 2, 1.25f, 1.0f));
    frame();
    expectTouches(state, {{0, TouchPhase::Stationary, {0.0f, 479.0f}},
                          {1, TouchPhase::Moved, {px(1.25f), 0.0f}, {px(1.25f) - 799.0f, 0.0f}}});
}

TEST_F(SdlInputTest, MouseActsAsFingerZeroOnlyWhenAskedTo) {
    for (bool asTouch : {false, true}) {
        SCOPED_TRACE(asTouch ? "mouse as touch" : "plain mouse");
        // Clears what the previous pass left behind, so both passes start without buttons or
        // touches.
        state.Reset();
        state.SetMouseAsTouch(asTouch);
        // In the plain pass the touch list must be empty at every step, whatever is passed in;
        // nullopt means that no touch is expected in the other pass either.
        auto expectFinger = [&](std::optional<ExpectedTouch> t) {
            if (asTouch && t) expectTouches(state, {*t});
            else expectTouches(state, {});
        };
        // Window y = 50 is 479 - 50 = 429 from the bottom. The button itself must be reported in
        // both passes; only the touch depends on the setting.
        send(MouseButtonEvent(true, 100, 50));
        frame();
        EXPECT_TRUE(state.GetMouseButtonDown(0));
        expectFinger(ExpectedTouch{0, TouchPhase::Began, {100.0f, 429.0f}});
        send(MouseMotionEvent(120, 50));
        frame();
        expectFinger(ExpectedTouch{0, TouchPhase::Moved, {120.0f, 429.0f}, {20.0f, 0.0f}});
        frame();
        expectFinger(ExpectedTouch{0, TouchPhase::Stationary, {120.0f, 429.0f}});
        send(MouseButtonEvent(false, 120, 50));
        frame();
        EXPECT_TRUE(state.GetMouseButtonUp(0));
        expectFinger(ExpectedTouch{0, TouchPhase::Ended, {120.0f, 429.0f}});
        frame();
        expectFinger(std::nullopt);
    }
}

// The system makes mouse events up from real fingers; taking those as a second finger would
// press every control twice.
TEST_F(SdlInputTest, MouseEventsMadeFromAFingerDoNotAddASecondTouch) {
    // Needed for the test to mean anything: with the setting off, a mouse press adds no touch in
    // the first place.
    state.SetMouseAsTouch(true);
    send(FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    send(MouseButtonEvent(true, 400, 240, SDL_BUTTON_LEFT, true));
    frame();
    EXPECT_EQ(state.touches().size(), 1u);
    // Only the second touch is suppressed; the made-up press still counts as the left mouse
    // button.
    EXPECT_TRUE(state.GetMouseButton(0));
}

TEST_F(SdlInputTest, MousePositionIsInDrawablePixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        int windowW, windowH, pixelW, pixelH, x, y;
        Vector2 expected;
    } cases[] = {
        {"top-left pixel", 800, 480, 800, 480, 0, 0, {0.0f, 479.0f}},
        {"bottom-right pixel", 800, 480, 800, 480, 799, 479, {799.0f, 0.0f}},
        {"double density", 400, 240, 800, 480, 100, 60, {200.0f, 359.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size has to be set before the motion is sent. In the double density case the scale
        // is 800 / 400 = 2, so (100, 60) becomes (200, 120) and, flipped, (200, 479 - 120) = (200,
        // 359).
        sdl.SetWindowSize(c.windowW, c.windowH, c.pixelW, c.pixelH);
        send(MouseMotionEvent(c.x, c.y));
        frame();
        EXPECT_EQ(state.mousePosition(), c.expected);
    }
}

TEST_F(SdlInputTest, MouseButtonsAreNumberedLeftRightMiddle) {
    // SDL counts left 1, middle 2, right 3, whereas the state uses left 0, right 1, middle 2, so
    // subtracting one would swap the last two.
    send(MouseButtonEvent(true, 10, 10, SDL_BUTTON_RIGHT));
    send(MouseButtonEvent(true, 10, 10, SDL_BUTTON_MIDDLE));
    frame();
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_TRUE(state.GetMouseButtonDown(1));
    EXPECT_TRUE(state.GetMouseButtonDown(2));
}

TEST_F(SdlInputTest, EveryBackKeyReadsAsEscapeDownForOneFrame) {
    struct Case {
        const char* name;
        SDL_Event down, up;
    } cases[] = {
        {"Escape", KeyEvent(SDL_SCANCODE_ESCAPE, true), KeyEvent(SDL_SCANCODE_ESCAPE, false)},
        {"Android back", KeyEvent(SDL_SCANCODE_AC_BACK, true), KeyEvent(SDL_SCANCODE_AC_BACK, false)},
        {"gamepad B", ControllerButtonEvent(SDL_CONTROLLER_BUTTON_B, true),
         ControllerButtonEvent(SDL_CONTROLLER_BUTTON_B, false)},
        {"gamepad Back", ControllerButtonEvent(SDL_CONTROLLER_BUTTON_BACK, true),
         ControllerButtonEvent(SDL_CONTROLLER_BUTTON_BACK, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must show a new press of the same key, so nothing may remain from the case
        // before.
        state.Reset();
        send(c.down);
        frame();
        EXPECT_TRUE(state.GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(state.GetKey(KeyCode::Escape));
        // A frame without events: the down edge lasts one frame only, while the key stays held
        // until its release arrives.
        frame();
        EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(state.GetKey(KeyCode::Escape));
        send(c.up);
        frame();
        EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(state.GetKey(KeyCode::Escape));
    }
}

// If repeats counted as presses, holding the key would fire its action again and again.
TEST_F(SdlInputTest, KeyAutoRepeatIsNotANewPress) {
    send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    send(KeyEvent(SDL_SCANCODE_ESCAPE, true, /*repeat=*/true));
    frame();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
}

// Escape on the keyboard and B on the pad are the same key; letting go of one while the
// other is held must not release it.
TEST_F(SdlInputTest, AKeyHeldByTwoDevicesIsReleasedByTheLastOne) {
    send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    send(ControllerButtonEvent(SDL_CONTROLLER_BUTTON_B, true));
    frame();
    // Escape is already held by the keyboard, so the pad joining in is not a second press.
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape));
    send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    frame();
    // The pad still holds the key, so there is neither an up edge nor a release until the button
    // goes up too.
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    send(ControllerButtonEvent(SDL_CONTROLLER_BUTTON_B, false));
    frame();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
}

// Unlike a touch, a key has separate down and up flags, so both edges can be reported in the same
// frame, with the key no longer held at its end.
TEST_F(SdlInputTest, APressAndReleaseWithinOneFrameIsDownAndUpThatFrame) {
    send(KeyEvent(SDL_SCANCODE_SPACE, true));
    send(KeyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(state.GetKey(KeyCode::Space));
    // The named button follows its key, Space, and sees the short press as well.
    EXPECT_TRUE(state.GetButtonDown("Brake"));
}

// The release of a key let go while another window has the focus may never arrive, so without this
// the key would stay held. The loss of focus is reported as an ordinary up edge.
TEST_F(SdlInputTest, LosingFocusLetsGoOfHeldKeys) {
    send(KeyEvent(SDL_SCANCODE_RIGHT, true));
    send(MouseButtonEvent(true, 5, 5));
    frame();
    send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(state.GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(state.GetMouseButton(0));
}

TEST_F(SdlInputTest, GamepadStickSteersAndARemovedPadLetsGo) {
    // 32767 is the largest Sint16, a stick pushed fully to the right, and it must read as 1 after
    // a single frame.
    send(ControllerAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    send(ControllerButtonEvent(SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(state.GetButton("Brake"));
    // No button-up or centred-axis event is sent for the pad; its removal alone has to release the
    // button and zero the axis.
    send(ControllerRemovedEvent());
    frame();
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(state.GetButtonUp("Brake"));
}

// A sensor at rest measures the push that holds it up, so it reads +g along whichever device axis
// points up. The state wants the pull of gravity instead, in units of g and turned into screen
// axes: lying face up, (0, 0, g) becomes (0, 0, -1).
TEST_F(SdlInputTest, AccelerometerReadingsBecomeGravityInScreenAxes) {
    const float g = SDL_STANDARD_GRAVITY;
    struct Case {
        const char* name;
        SDL_DisplayOrientation orientation;
        float reading[3];
        Vector3 expected;
    } cases[] = {
        {"lying face up", SDL_ORIENTATION_LANDSCAPE, {0, 0, g}, {0, 0, -1}},
        {"upright, landscape right side up", SDL_ORIENTATION_LANDSCAPE, {g, 0, 0}, {0, -1, 0}},
        {"upright, landscape left side up", SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-g, 0, 0}, {0, -1, 0}},
        {"upright, portrait", SDL_ORIENTATION_PORTRAIT, {0, g, 0}, {0, -1, 0}},
        // Turned like a steering wheel 30 degrees to the right while held in landscape.
        {"landscape turned right", SDL_ORIENTATION_LANDSCAPE,
         {g * std::cos(30 * Deg2Rad), g * std::sin(30 * Deg2Rad), 0},
         {std::sin(30 * Deg2Rad), -std::cos(30 * Deg2Rad), 0}},
    };
    // Readings count only if they come from the registered id, the same 11 the events below carry.
    sdl.RegisterAccelerometer(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Device axes stay fixed while the screen turns, so the orientation decides the mapping.
        // In landscape, screen x is reading y / g and screen y is -reading x / g: turned right by
        // 30 degrees, (0.866 g, 0.5 g, 0) becomes (0.5, -0.866, 0).
        sdl.SetDisplayOrientation(c.orientation);
        send(SensorEvent(11, c.reading[0], c.reading[1], c.reading[2]));
        frame();
        ASSERT_TRUE(state.hasDeviceAccelerometer());
        Vector3 a = state.acceleration();
        EXPECT_NEAR(a.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(a.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(a.z, c.expected.z, 1e-5f);
    }
}

// A reading from an unregistered id must neither announce a device accelerometer nor replace the
// simulated value.
TEST_F(SdlInputTest, ReadingsOfOtherSensorsAreNotTheAccelerometer) {
    send(SensorEvent(12, 0, 0, 9.8f));  // a gyroscope, say: never registered
    frame();
    EXPECT_FALSE(state.hasDeviceAccelerometer());
    EXPECT_EQ(state.acceleration(), Vector3(0, -1, 0));  // simulated, level
}

}  // namespace
}  // namespace talon
