// The input routers on the 800 x 480 driving screen, fed through scripted input: what the
// touch router sends for the throttle, each steering mode, the light-bar and map buttons and
// the camera drag; the tilt mapping; and the keyboard and mouse router.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/vehicle/CarControl.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPad.h"
#include "game/vehicle/GuiPadHorizontale.h"
#include "game/vehicle/GuiPadVertical.h"
#include "game/vehicle/GuiSteerWheel.h"
#include "game/vehicle/InputClavier.h"
#include "game/vehicle/InputGyro.h"
#include "game/vehicle/InputTactil.h"
#include "game/vehicle/PlayerMove.h"
#include "tests/game/vehicle/controls/ControlsFixture.h"

using namespace controls_test;
using talon::ScriptedInput;
using talon::Vector2;

namespace {

// Calls a router once a frame, after the controls' own updates, as the driving-scene
// controller does.
class RouterDriver : public talon::Component {
public:
    // Empty until a test assigns it, so a driver that has just been added does nothing.
    std::function<void()> route;
    void Update() override {
        // Calling an empty std::function throws, and the component exists before its route is set.
        if (route) route();
    }
};

// Centres of the right-handed phone layout (see the layout test for the rectangles).
const Vector2 kThrottle{86.2f, 158.72f};   // half height 126.72
// The slider rectangle starts at x 490.8 and is 277.2 wide, so its centre is 490.8 + 138.6 =
// 629.4. It lies inside the wheel's square, so a finger here would also hit the wheel if the wheel
// were offered touches.
const Vector2 kSlider{629.4f, 86.2f};      // half width 138.6
const Vector2 kWheel{659.1f, 140.9f};
const Vector2 kLightBar{212.4f, 80.0f};
// The middle of the 138.6 pixel square in the top right corner: 661.4 + 69.3 and 341.4 + 69.3.
const Vector2 kMap{730.7f, 410.7f};
const Vector2 kCamera{400.0f, 288.0f};

// Start installs a route that appends one command list to `frames` for each engine frame, and Next
// plays a frame and reads the last list. Next therefore needs a route that fills `frames`; a test
// that routes elsewhere calls Frame() itself. Config choices such as PadMode are made before
// Start, because SetUp has put the defaults back.
class Routers : public ControlsTest {
protected:
    // The driving screen and a player object with both routers; `useTouch` picks the one
    // that runs each frame.
    void Start(bool useTouch) {
        // The controls come first, so that they exist by the time the routers are started.
        BuildDrivingScreen();
        talon::GameObject* player = talon::GameObject::Create("Player");
        gyro = player->AddComponent<InputGyro>();
        tactil = player->AddComponent<InputTactil>();
        clavier = player->AddComponent<InputClavier>();
        tactil->StartMe();
        clavier->StartMe();
        driver = player->AddComponent<RouterDriver>();
        // `useTouch` is captured by value because the route runs long after Start has returned.
        driver->route = [this, useTouch] {
            // A new entry every frame keeps a silent frame apart from the one before it: it reads
            // as an empty list, not as the previous commands.
            frames.push_back({});
            // A fresh recorder each frame, so no command carries over into the next list.
            CommandRecorder recorder;
            if (useTouch) tactil->UpdateMe(recorder);
            else clavier->UpdateMe(recorder);
            frames.back() = recorder.calls;
        };
    }
    // Plays one frame and answers the commands of that frame with this name.
    std::vector<Command> Next(const std::string& name = "") {
        // The route runs inside this call, so frames.back() below belongs to the frame just
        // played.
        Frame();
        std::vector<Command> out;
        // An empty name lets every command through in sending order, for tests that check the
        // order or that nothing else was sent.
        for (const Command& c : frames.back())
            if (name.empty() || c.name == name) out.push_back(c);
        return out;
    }
    // Values left out are zero, as in the recorder's own entries, so One("Breaks") equals a
    // recorded Breaks().
    static std::vector<Command> One(const char* name, float a = 0, float b = 0) { return {Command{name, a, b}}; }

    // These point at components of the player object and are not owned here. They stay null in
    // tests that build a smaller player, and must not be used after TearDown resets the engine.
    InputGyro* gyro = nullptr;
    InputTactil* tactil = nullptr;
    InputClavier* clavier = nullptr;
    RouterDriver* driver = nullptr;
    // One list per routed frame, oldest first.
    std::vector<std::vector<Command>> frames;
};

// Compares order, names and both values, with 0.001 of slack for float arithmetic on pixel
// positions. The sizes are compared first because the loop indexes both lists with the same
// counter.
MATCHER_P(CommandsNear, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i].name != expected[i].name || std::abs(arg[i].a - expected[i].a) > 1e-3f ||
            std::abs(arg[i].b - expected[i].b) > 1e-3f)
            return false;
    return true;
}

// ---- touch router -------------------------------------------------------------------------

TEST_F(Routers, ThrottleReleasedAtTheTopSendsZeroThatFrameThenNothing) {
    // PadMode picks the steering control: in these tests 1 is the slider, 2 the wheel and 0 the
    // tilt.
    Config::PadMode = 1;
    Start(true);
    // The middle of the track is zero throttle, so the press alone already sends a command.
    ScriptedInput::TouchBegin(0, kThrottle);
    EXPECT_THAT(Next("Forward"), CommandsNear(One("Forward", 0.0f)));
    ScriptedInput::TouchMove(0, {kThrottle.x, 600});  // far above the track: clamped
    EXPECT_THAT(Next("Forward"), CommandsNear(One("Forward", 1.0f)));
    // No new touch event is scripted here: a finger that rests must keep sending, not only one
    // that moves.
    EXPECT_THAT(Next("Forward"), CommandsNear(One("Forward", 1.0f))) << "held still";
    ScriptedInput::TouchEnd(0);
    // The explicit zero matters, because otherwise the last command the truck received would be
    // full throttle.
    EXPECT_THAT(Next("Forward"), CommandsNear(One("Forward", 0.0f)));
    EXPECT_TRUE(Next("Forward").empty()) << "an untouched throttle sends nothing";
    // Both fields must go back to idle, or the control would still count as held by finger 0.
    auto* throttle = On<GuiPadVertical>("LeftPad");
    EXPECT_EQ(throttle->status, Config::touchNone);
    EXPECT_EQ(throttle->lastFingerId, -1);
}

TEST_F(Routers, SliderModeKeepsSteeringAsTheReleasedSliderFadesOut) {
    Config::PadMode = 1;
    Start(true);
    // 69.3 pixels right of the centre is half of the 138.6 half width, hence 0.5.
    ScriptedInput::TouchBegin(1, {kSlider.x + 138.6f * 0.5f, kSlider.y});
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 0.5f)));
    // The slider ends at x = 768, so 790 is past it and the value stops at 1.
    ScriptedInput::TouchMove(1, {790, kSlider.y});
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 1.0f)));
    ScriptedInput::TouchEnd(1);
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 1.0f))) << "the release frame";
    // The value falls by a twelfth per frame: 11/12, 10/12 and so on down to 0. At the fixture's
    // 60 frames a second the fade lasts 0.2 s.
    for (int k = 11; k >= 0; --k) EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", k / 12.0f)));
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 0.0f))) << "and on, every frame";
    EXPECT_EQ(On<GuiSteerWheel>("SteerPad")->status, Config::touchNone) << "the wheel is not offered touches";
}

TEST_F(Routers, WheelModeSendsOneStraightAfterTheReleaseThenNoSteering) {
    Config::PadMode = 2;
    Start(true);
    // Twelve o'clock is the wheel's zero, so grabbing it there steers straight ahead.
    ScriptedInput::TouchBegin(0, kWheel + Vector2(0, 80));  // 12 o'clock
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 0.0f)));
    // A quarter turn clockwise gives 0.36, well short of full lock.
    ScriptedInput::TouchMove(0, kWheel + Vector2(80, 0));  // 3 o'clock
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 0.36f)));
    ScriptedInput::TouchEnd(0);
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 0.0f)));
    // Unlike the slider, which goes on sending zeros, the released wheel falls silent after its
    // single zero.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Next("Turn").empty());
    EXPECT_EQ(On<GuiPadHorizontale>("RightPad")->status, Config::touchNone) << "the slider is not offered touches";
}

TEST_F(Routers, TiltModeSteersEveryFrameFromTheDevice) {
    Config::PadMode = 0;
    Start(true);
    ScriptedInput::SetAcceleration({0.1f, 0.0f, -0.99f});
    // 0.1 g reads as 9 degrees, and 9 / 35 of full lock is about 0.257. It is sent each frame
    // although no finger is down.
    for (int i = 0; i < 3; ++i) EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 9.0f / 35.0f)));
    // One finger on each steering control: if either were read, the value would move away from the
    // tilt's.
    ScriptedInput::TouchBegin(0, kSlider);
    ScriptedInput::TouchBegin(1, kWheel);
    EXPECT_THAT(Next("Turn"), CommandsNear(One("Turn", 9.0f / 35.0f))) << "the steering controls are not offered touches";
}

struct TiltCase {
    float x;         // sideways acceleration, g
    float degrees;   // pitchReal
    float steering;  // pitch
};

TEST(Tilt, SidewaysAccelerationMapsToSteeringWithFullLockAt35Degrees) {
    // The angle is 90 degrees per g and the steering is that angle over 35, held within -1 and 1.
    // So 0.39 g gives 35.1 degrees, just past the limit, and steers exactly 1, while pitchReal
    // keeps the unclamped 35.1.
    const TiltCase cases[] = {
        {0.0f, 0.0f, 0.0f},    {0.1f, 9.0f, 9.0f / 35.0f},  {-0.2f, -18.0f, -18.0f / 35.0f},
        {0.39f, 35.1f, 1.0f},  {1.0f, 90.0f, 1.0f},         {-0.5f, -45.0f, -1.0f},
    };
    // A plain TEST has no fixture to clear the shared input state, so it is reset here and again
    // at the end.
    talon::Input::Reset();
    for (const TiltCase& c : cases) {
        talon::Input::State().OverrideAcceleration({c.x, 0.0f, -1.0f});
        // A new component for each case, so no result can depend on the tilt before it.
        InputGyro gyro;
        gyro.UpdateMe();
        EXPECT_NEAR(gyro.pitchReal, c.degrees, 1e-4f) << c.x;
        EXPECT_NEAR(gyro.pitch, c.steering, 1e-5f) << c.x;
    }
    // The last case's -0.5 g is still in force, so the angle is not zero and only the limit can
    // make the steering zero.
    InputGyro flat;
    flat.maxPitch = 0.0f;
    flat.UpdateMe();
    EXPECT_EQ(flat.pitch, 0.0f) << "a zero limit steers nothing rather than dividing by zero";
    talon::Input::Reset();
}

TEST_F(Routers, TheTouchThatClosesTheMapDoesNotReopenItButStillReachesTheThrottle) {
    Config::PadMode = 1;
    Start(true);
    // The press opens the map in the first frame and the release comes in the next, which is why a
    // bare Next() follows each opening.
    ScriptedInput::Tap(0, kMap);
    EXPECT_THAT(Next("ShowMap"), CommandsNear(One("ShowMap", 1.0f)));
    EXPECT_TRUE(tactil->MapActive);
    Next();  // the tap's release
    // 63.36 is half of the 126.72 half height, so the throttle should read 0.5.
    ScriptedInput::TouchBegin(2, {kThrottle.x, kThrottle.y + 63.36f});
    std::vector<Command> closing = Next();
    // Closing the map must come before the throttle command, and the same touch must produce both.
    // Only the first two commands are compared; whatever steering follows is not the point here.
    EXPECT_THAT(std::vector<Command>(closing.begin(), closing.begin() + 2),
                CommandsNear(std::vector<Command>{{"ShowMap", 0.0f}, {"Forward", 0.5f}}));
    EXPECT_FALSE(tactil->MapActive);
    ScriptedInput::TouchEnd(2);
    Next();
    ScriptedInput::Tap(0, kMap);
    EXPECT_THAT(Next("ShowMap"), CommandsNear(One("ShowMap", 1.0f)));
    Next();
    // A different finger from the one that opened the map, so closing does not depend on the
    // finger's number.
    ScriptedInput::Tap(1, kMap);
    EXPECT_THAT(Next("ShowMap"), CommandsNear(One("ShowMap", 0.0f))) << "a tap on the map button itself only closes it";
    EXPECT_TRUE(Next("ShowMap").empty()) << "nor does its release reopen it";
    EXPECT_FALSE(tactil->MapActive);
    // The button ends idle, so the closing tap has left no half-finished press behind.
    EXPECT_EQ(On<GuiButtonRect>("MapButton")->status, Config::touchNone);
}

TEST_F(Routers, LightBarButtonSwitchesOncePerPress) {
    Start(true);
    ScriptedInput::TouchBegin(4, kLightBar);
    EXPECT_THAT(Next("Breaks"), CommandsNear(One("Breaks")));
    // The command is a switch, so repeating it while the finger is held would flip the light bar
    // every frame.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Next("Breaks").empty()) << "held";
    ScriptedInput::TouchEnd(4);
    EXPECT_TRUE(Next("Breaks").empty());
    EXPECT_EQ(On<GuiButton>("BreakButton")->status, Config::touchNone);
}

TEST_F(Routers, CameraDragTurnsTheViewAFifthOfADegreePerPixel) {
    Start(true);
    ScriptedInput::TouchBegin(0, kCamera);
    // ResetView(0) marks the start of a drag and ResetView(1) its end.
    EXPECT_THAT(Next("ResetView"), CommandsNear(One("ResetView", 0.0f)));
    struct Drag {
        Vector2 to;
        float pitch, yaw;
    };
    // Each turn is measured from the previous position, not from where the finger first landed.
    // The second step goes from (0, 100) to (100, 100), a move of 100 pixels sideways only: 100 x
    // 0.2 = 20 degrees of yaw and no pitch.
    const Drag drags[] = {
        {kCamera + Vector2(0, 100), -20, 0},   // up: the camera sinks behind the truck
        {kCamera + Vector2(100, 100), 0, 20},  // right: the view turns right
        {kCamera + Vector2(100, 0), 20, 0},    // down: the camera rises
    };
    for (const Drag& d : drags) {
        ScriptedInput::TouchMove(0, d.to);
        EXPECT_THAT(Next("RotateView"), CommandsNear(One("RotateView", d.pitch, d.yaw)));
    }
    // A finger that rests still sends a command, with zero angles, because the position has not
    // changed since the last frame.
    EXPECT_THAT(Next("RotateView"), CommandsNear(One("RotateView", 0, 0))) << "a resting finger";
    ScriptedInput::TouchEnd(0);
    EXPECT_THAT(Next("ResetView"), CommandsNear(One("ResetView", 1.0f)));
    EXPECT_EQ(On<GuiPad>("CenterPad")->position, Vector2(0.0f));
}

// A camera area reaching the bottom of the screen, alone, so drags can start on row 0 or,
// normalised, on the area's centre line: positions that read as zero.
class CameraAtTheEdge : public Routers, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraAtTheEdge, ADragWhoseFirstSampleReadsZeroStillTurnsTheView) {
    // The same finger path is run twice, once with positions in pixels and once scaled to the
    // area's half size.
    const bool normalised = GetParam();
    talon::GameObject* area = talon::GameObject::Create("CenterPad");
    // Normalised, the area spans y from -100 to 100, so its centre line is the screen's bottom
    // row. In pixels it spans 0 to 200, and row 0 is its lower edge.
    area->AddComponent<talon::ScreenTexture>()->pixelInset = talon::Rect(0, normalised ? -100 : 0, 800, 200);
    area->AddComponent<GuiPad>()->Normalize = normalised;
    // There is no layout in this small scene to start the control, so the test does it.
    area->GetComponent<GuiPad>()->StartMe();
    talon::GameObject* player = talon::GameObject::Create("Player");
    tactil = player->AddComponent<InputTactil>();
    tactil->StartMe();
    driver = player->AddComponent<RouterDriver>();
    driver->route = [this] {
        CommandRecorder recorder;
        tactil->UpdateMe(recorder);
        frames.push_back(recorder.calls);
    };
    // x = 400 is the middle of the 800 pixel width, so the normalised sample is zero on both axes.
    ScriptedInput::TouchBegin(0, {400, 0});
    Next();
    // Confirms that the first sample really is zero. A router that took zero to mean "no sample
    // yet" would lose the turn checked below.
    EXPECT_EQ(tactil->previousY, 0.0f);
    ScriptedInput::TouchMove(0, {500, 50});
    // The move is 100 pixels right and 50 up. Normalised, that is 100 / 400 = 0.25 and 50 / 100 =
    // 0.5 of the half sizes. Both are then multiplied by the same 0.2, and moving up makes the
    // pitch negative.
    const float expected = normalised ? 0.5f * 0.2f : 50.0f * 0.2f;
    const float expectedYaw = normalised ? 0.25f * 0.2f : 100.0f * 0.2f;
    EXPECT_THAT(Next("RotateView"), CommandsNear(One("RotateView", -expected, expectedYaw)));
}

// Bool() supplies false and then true; the names tell the two runs apart in the test output.
INSTANTIATE_TEST_SUITE_P(Positions, CameraAtTheEdge, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NormalisedCentreLine" : "BottomPixelRow"; });

TEST_F(Routers, FingersOnDifferentControlsWorkTogetherAndOneOutsideAllZonesDoesNothing) {
    Config::PadMode = 1;
    Start(true);
    ScriptedInput::TouchBegin(0, {kThrottle.x, kThrottle.y + 126.72f * 0.75f});
    ScriptedInput::TouchBegin(1, {kSlider.x - 138.6f * 0.25f, kSlider.y});
    // The top left corner, which no control's rectangle covers.
    ScriptedInput::TouchBegin(2, {5, 470});
    // The whole frame is compared, so a command caused by the third finger would fail the test.
    EXPECT_THAT(Next(), CommandsNear(std::vector<Command>{{"Forward", 0.75f}, {"Turn", -0.25f}}));
    ScriptedInput::TouchEnd(0);
    ScriptedInput::TouchEnd(1);
    Next();
    Next();
    // Finger 2 is still down here while the other two have gone, so a control that had wrongly
    // taken it would still show its number.
    for (const char* name : {"LeftPad", "RightPad", "SteerPad", "CenterPad", "BreakButton", "MapButton"})
        EXPECT_EQ(On<TouchControl>(name)->lastFingerId, -1) << name << ": finger 2 never owned it";
}

// ---- through to the truck's command record -------------------------------------------------

TEST_F(Routers, TouchControlsDriveThePlayersCommandRecord) {
    Config::PadMode = 1;
    // The ride has not begun yet; the first throttle command has to move this step on.
    Config::Step = Config::stepInGameButNotReady;
    BuildDrivingScreen();
    talon::GameObject* player = talon::GameObject::Create("Player");
    auto* control = player->AddComponent<CarControl>();
    auto* move = player->AddComponent<PlayerMove>();
    tactil = player->AddComponent<InputTactil>();
    tactil->StartMe();
    move->StartMe();
    driver = player->AddComponent<RouterDriver>();
    // The commands go to PlayerMove instead of a recorder, so `frames` stays empty and the test
    // calls Frame() rather than Next().
    driver->route = [this, move] { tactil->UpdateMe(move); };

    // Both fingers land inside their controls, near the ends: the track stops at y = 285.44 and
    // the slider at x = 768. The later moves go past the ends to reach full values.
    ScriptedInput::TouchBegin(0, {kThrottle.x, 280});
    ScriptedInput::TouchBegin(1, {760, kSlider.y});
    Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the first throttle starts the ride";
    EXPECT_FLOAT_EQ(control->brakeInput, 1.0f) << "still braked on that call";
    ScriptedInput::TouchMove(0, {kThrottle.x, 600});
    ScriptedInput::TouchMove(1, {790, kSlider.y});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(control->motorInput, 1.0f);
    // The slider sends 1.0 here, yet the record holds 0.7, so the reduction is made after the
    // router.
    EXPECT_NEAR(control->steerInput, 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(control->brakeInput, 0.0f);
}

// ---- keyboard and mouse router -------------------------------------------------------------

TEST_F(Routers, KeyboardAxesDriveAndSteerEveryFrame) {
    Start(false);
    ScriptedInput::SetAxis("Vertical", 0.5f);
    ScriptedInput::SetAxis("Horizontal", -0.25f);
    // The axes are set once and sent in both frames. The full comparison also shows that nothing
    // else is sent while no key or button is used.
    for (int i = 0; i < 2; ++i)
        EXPECT_THAT(Next(), CommandsNear(std::vector<Command>{{"Forward", 0.5f}, {"Turn", -0.25f}}));
    ScriptedInput::TapKey(talon::KeyCode::Space);
    EXPECT_THAT(Next("Breaks"), CommandsNear(One("Breaks")));
    EXPECT_TRUE(Next("Breaks").empty());
}

TEST_F(Routers, AClickOnTheMapButtonOpensTheMapAndTheNextClickAnywhereClosesIt) {
    Start(false);
    ScriptedInput::Click(0, kMap);
    EXPECT_THAT(Next("ShowMap"), CommandsNear(One("ShowMap", 1.0f)));
    EXPECT_TRUE(clavier->goingMap);
    // Lets the first click finish before the second one starts.
    Next();
    // The click lands in the camera area on purpose, where it would start a drag if the map were
    // not open.
    ScriptedInput::Click(0, kCamera);
    std::vector<Command> closing = Next();
    // Skips Forward and Turn, which this router sends first in every frame. What remains must be
    // the closing command alone, so a ResetView from a new drag would fail here.
    EXPECT_THAT(std::vector<Command>(closing.begin() + 2, closing.end()), CommandsNear(One("ShowMap", 0.0f)))
        << "closing the map does not also start a drag";
    EXPECT_FALSE(clavier->leftClick);
}

TEST_F(Routers, MouseDragInTheCameraAreaTurnsTheViewUntilReleasedAnywhere) {
    Start(false);
    ScriptedInput::MouseButton(0, true, kCamera);
    EXPECT_THAT(Next("ResetView"), CommandsNear(One("ResetView", 0.0f)));
    EXPECT_TRUE(clavier->leftClick);
    ScriptedInput::MouseMove(kCamera + Vector2(50, 100));
    EXPECT_THAT(Next("RotateView"), CommandsNear(One("RotateView", -20.0f, 10.0f)));
    ScriptedInput::MouseMove({700, 20});  // out of the area: still dragging
    // From (450, 388) to (700, 20) is 250 right and 368 down: 250 x 0.2 = 50 of yaw and 368 x 0.2
    // = 73.6 of pitch.
    EXPECT_THAT(Next("RotateView"), CommandsNear(One("RotateView", 73.6f, 50.0f)));
    ScriptedInput::MouseButton(0, false, {700, 20});
    // The release counts although the pointer is outside the area; otherwise the drag would never
    // end.
    EXPECT_THAT(Next("ResetView"), CommandsNear(One("ResetView", 1.0f)));
    EXPECT_FALSE(clavier->leftClick);
    ScriptedInput::MouseMove({100, 100});
    EXPECT_TRUE(Next("RotateView").empty());

    // Only the press has to be inside the area, so this one must not start a drag.
    ScriptedInput::MouseButton(0, true, {20, 20});  // outside the area
    EXPECT_TRUE(Next("ResetView").empty());
    EXPECT_FALSE(clavier->leftClick);
}

}  // namespace
