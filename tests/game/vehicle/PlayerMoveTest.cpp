// The player's commands: the brake hold until the first throttle, braking against the
// travel, steering by control mode, rest, the light bar and the view and map commands.
#include "VehicleFixture.h"
#include "engine/ui/ScreenTexture.h"
#include "game/vehicle/CameraMove.h"
#include "game/vehicle/ControlSettings.h"
#include "game/vehicle/ManageGUI.h"
#include "game/vehicle/MapGui.h"

namespace vehicle_test {
namespace {

// Feeds the player's commands straight to the move component and reads what they write into the
// control record, the light bar, the camera and the map. Config::Step decides which commands
// count, so nearly every test sets it before the call it checks. SetUp builds a truck and runs
// StartMe, which puts the start-up brake on and picks up the scene's settings, GUI, camera and
// map. Tests that create those objects afterwards have to call StartMe again. Most tests run no
// frames, so the values read are those the command itself wrote.
class PlayerMoveTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        truck = MakeTruck();
        truck.move->StartMe();
    }
    Truck truck;
};

TEST_F(PlayerMoveTest, StartsBrakedAndTheFirstThrottleStartsTheRide) {
    Config::Step = Config::stepInGameButNotReady;
    EXPECT_TRUE(truck.move->isBreaking);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 1.0f);
    truck.move->Forward(0.0f);  // a zero input does not start it
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    // The first real throttle is spent on starting the ride: it moves the step on and clears the
    // hold flag, but leaves both inputs alone. Only the second call reaches the motor and lets the
    // brake go.
    truck.move->Forward(0.2f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(truck.move->isBreaking);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 1.0f);  // still braked for that call
    EXPECT_FLOAT_EQ(truck.control->motorInput, 0.0f);  // the motor was not touched
    truck.move->Forward(0.2f);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 0.0f);
    EXPECT_FLOAT_EQ(truck.control->motorInput, 0.2f);
}

TEST_F(PlayerMoveTest, TheStartUpBrakeLetsGoOneCallLate) {
    Config::Step = Config::stepInGame;
    // With the ride already started the throttle passes through at once. The first call only
    // clears the hold flag, and the brake input falls to 0 on the next one.
    truck.move->Forward(1.0f);
    EXPECT_FALSE(truck.move->isBreaking);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(truck.control->motorInput, 1.0f);
    truck.move->Forward(1.0f);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 0.0f);
}

struct ForwardCase {
    const char* name;
    float speed;     // CarPhysics.Speed
    float force;
    float motor;     // expected motorInput
    float brake;     // expected brakeInput
};

class Forward : public PlayerMoveTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(Forward, BrakesOnlyAgainstTheTravel) {
    const ForwardCase& c = GetParam();
    Config::Step = Config::stepInGame;
    // StartMe leaves the hold on, and with it the first call would keep the old brake input
    // instead of choosing one.
    truck.move->isBreaking = false;
    // A value that no case expects, so both 0 and 1 must have been written by Forward.
    truck.control->brakeInput = 0.5f;
    // Set by hand; no frame runs before the check, so CarPhysics does not replace it with the
    // measured speed.
    truck.physics->Speed = c.speed;
    truck.move->Forward(c.force);
    EXPECT_FLOAT_EQ(truck.control->motorInput, c.motor);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, c.brake);
}

// The first two cases bracket the speed at which throttle against the travel brakes: rolling back
// at 0.5 does not, at 3 does. Braking does not cut the motor input, which follows the force in
// each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Forward,
    ::testing::Values(ForwardCase{"SlowBackwardsNoBrake", -0.5f, 1.0f, 1.0f, 0.0f},
                      ForwardCase{"FastBackwardsBrakesAndDrivesOn", -3.0f, 1.0f, 1.0f, 1.0f},
                      ForwardCase{"ForwardThenPullBack", 5.0f, -0.8f, -0.8f, 1.0f},
                      ForwardCase{"ZeroCountsAsForward", -3.0f, 0.0f, 0.0f, 0.0f},
                      ForwardCase{"ReverseWhileReversing", -4.0f, -1.0f, -1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMoveTest, ForwardUsesTheCurveWithZeroAsPositive) {
    // The curve runs from 0.25 to 1, so a zero input still gives 0.25, with a plus sign. For -0.5
    // it is read at 0.5, giving 0.25 + 0.75 * 0.5 = 0.625, and the sign is put back afterwards.
    truck.move->FORWARD_CURVE = talon::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 1.0f);
    Config::Step = Config::stepInGame;
    truck.move->isBreaking = false;
    truck.control->brakeInput = 1.0f;
    truck.move->Forward(0.0f);
    EXPECT_FLOAT_EQ(truck.control->motorInput, 0.25f);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, 0.0f);
    truck.move->Forward(-0.5f);
    EXPECT_FLOAT_EQ(truck.control->motorInput, -0.625f);
}

TEST_F(PlayerMoveTest, ThrottleDoesNothingOutsideDriving) {
    // Outside driving a full throttle must neither reach the motor nor move the step on, as it
    // would from stepInGameButNotReady.
    for (int step : {Config::stepPause, Config::stepFinFailed, Config::stepIntroCam, Config::stepWinMission}) {
        Config::Step = step;
        truck.move->Forward(1.0f);
        EXPECT_EQ(Config::Step, step);
        EXPECT_FLOAT_EQ(truck.control->motorInput, 0.0f);
    }
}

struct TurnCase {
    const char* name;
    int padMode;
    float expected;  // for Turn(-0.5): the chosen curve's value at 0.5, negated, times 0.7
};

class Turn : public PlayerMoveTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, PicksTheCurveOfTheControlMode) {
    // Three flat curves with different heights, so the steering value alone tells which one was
    // read.
    truck.move->TURN_CURVE_STICK = talon::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);
    truck.move->TURN_CURVE_WHEEL = talon::AnimationCurve::Constant(0.0f, 1.0f, 0.4f);
    truck.move->TURN_CURVE_TILT = talon::AnimationCurve::Constant(0.0f, 1.0f, 0.6f);
    Config::PadMode = GetParam().padMode;
    Config::Step = Config::stepInGame;
    truck.move->Turn(-0.5f);
    EXPECT_FLOAT_EQ(truck.control->steerInput, GetParam().expected);
}

// The expected values are -0.14, -0.28 and -0.42. Mode 1, the buttons, reads the stick curve.
INSTANTIATE_TEST_SUITE_P(Modes, Turn,
                         ::testing::Values(TurnCase{"Buttons", 1, -0.2f * 0.7f}, TurnCase{"Wheel", 2, -0.4f * 0.7f},
                                           TurnCase{"Tilt", 0, -0.6f * 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMoveTest, CannotSteerBeforeTheFirstThrottle) {
    Config::Step = Config::stepInGameButNotReady;
    truck.move->Turn(1.0f);
    EXPECT_FLOAT_EQ(truck.control->steerInput, 0.0f);
}

TEST_F(PlayerMoveTest, CopiesTheCurvesOfTheSceneSettings) {
    talon::GameObject* camera = talon::GameObject::Create("Main Camera");
    auto* settings = camera->AddComponent<ControlSettings>();
    settings->FORWARD_CURVE = talon::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    // SetUp ran StartMe before this camera existed, so it has to run again to find the settings.
    truck.move->StartMe();
    EXPECT_FLOAT_EQ(truck.move->FORWARD_CURVE.Evaluate(0.9f), 0.5f);
}

TEST_F(PlayerMoveTest, ResetPutsTheControlsAtRest) {
    Config::Step = Config::stepInGame;
    truck.move->Forward(1.0f);
    // The second call is needed to bring the brake input down to 0; only then does the brake value
    // checked below have to come from Reset.
    truck.move->Forward(1.0f);
    // Despite its name this switches the light bar, not the brakes.
    truck.move->Breaks();
    ASSERT_TRUE(truck.gyro->isActive);
    truck.move->Reset(0);
    EXPECT_FLOAT_EQ(truck.control->motorInput, 0.0f);
    EXPECT_FLOAT_EQ(truck.control->steerInput, 0.0f);
    EXPECT_FLOAT_EQ(truck.control->brakeInput, truck.move->breakForce);
    EXPECT_TRUE(truck.move->isBreaking);
    EXPECT_FALSE(truck.gyro->isActive);
    bool sawLeft = false, sawRight = false;
    // Reset(1) steers to a random side. If both sides are equally likely, 40 tries all falling on
    // one side has a chance of 1 in 2^39, so the check on both flags does not fail by luck.
    for (int i = 0; i < 40; ++i) {
        truck.move->Reset(1);
        float steer = truck.control->steerInput;
        ASSERT_TRUE(steer == 0.6f || steer == -0.6f) << steer;
        sawLeft = sawLeft || steer < 0.0f;
        sawRight = sawRight || steer > 0.0f;
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST_F(PlayerMoveTest, LightBarTogglesOnlyWhileDriving) {
    Config::Step = Config::stepPause;
    truck.move->Breaks();
    EXPECT_FALSE(truck.gyro->isActive);
    // The light bar already works before the first throttle, unlike the steering. Each accepted
    // call flips it, so the next one, in stepInGame, turns it off.
    Config::Step = Config::stepInGameButNotReady;
    truck.move->Breaks();
    EXPECT_TRUE(truck.gyro->isActive);
    EXPECT_TRUE(truck.unit->isActive);
    EXPECT_TRUE(truck.unit->enabled());
    Config::Step = Config::stepInGame;
    truck.move->Breaks();
    EXPECT_FALSE(truck.gyro->isActive);
    EXPECT_FALSE(truck.unit->enabled());
}

TEST_F(PlayerMoveTest, LightBarStartsAsTheSceneSaysAndResetTurnsItOff) {
    talon::GameObject* other = talon::GameObject::Create("Other");
    // Built inactive so that the unit and the starting state are in place before the components
    // wake.
    other->SetActive(false);
    auto* unit = other->AddComponent<Gyrophare>();
    auto* gyro = other->AddComponent<GyroManage>();
    gyro->gyro1 = unit;
    gyro->isActive = true;
    other->SetActive(true);
    Frame();
    EXPECT_TRUE(unit->isActive);
    EXPECT_TRUE(unit->enabled());
    gyro->SetForceGyro(false);
    EXPECT_FALSE(gyro->isActive);
    EXPECT_FALSE(unit->isActive);
    // SetGyro returns the state it has switched to, so two calls from off give true, then false.
    EXPECT_TRUE(gyro->SetGyro());
    EXPECT_FALSE(gyro->SetGyro());
}

TEST_F(PlayerMoveTest, LightBarButtonShowsTheOppositeOfTheLights) {
    auto* layout = talon::GameObject::Create("GuiControl")->AddComponent<ManageGUI>();
    auto* picture = talon::GameObject::Create("BreakPicture")->AddComponent<talon::ScreenTexture>();
    layout->guiBreak = picture;
    layout->Break0 = talon::TextureRef{1, 8, 8, "img/break0"};
    layout->Break1 = talon::TextureRef{2, 8, 8, "img/break1"};
    // Run again so that the move component finds the button layout created just above.
    truck.move->StartMe();
    Config::Step = Config::stepInGame;
    truck.move->Breaks();
    ASSERT_TRUE(truck.gyro->isActive);
    EXPECT_EQ(picture->texture.name, "img/break1") << "lights on: the button offers to switch them off";
    truck.move->Breaks();
    EXPECT_EQ(picture->texture.name, "img/break0");
}

TEST_F(PlayerMoveTest, ViewAndMapCommandsWorkInStepsOneAndFive) {
    auto* camera = talon::GameObject::Create("Main Camera")->AddComponent<CameraMove>();
    auto* map = talon::GameObject::Create("MapButton")->AddComponent<MapGui>();
    truck.move->StartMe();
    Config::Step = Config::stepInGameButNotReady;
    truck.move->ResetView(0);
    truck.move->RotateView(2.0f, -3.0f);
    truck.move->ShowMap(1);
    EXPECT_FALSE(camera->isRetourAngleNormal);
    EXPECT_EQ(camera->rotateView, talon::Vector3(2.0f, -3.0f, 0.0f));
    EXPECT_EQ(map->Step, MapGui::stepGrowing);
    Config::Step = Config::stepPause;
    // The same commands with other arguments: if the pause let RotateView through, the stored
    // rotation would no longer be (2, -3, 0). The map is the exception and may still be closed.
    truck.move->ResetView(1);
    truck.move->RotateView(1.0f, 1.0f);
    truck.move->ShowMap(1);  // outside driving the map only closes
    EXPECT_FALSE(camera->isRetourAngleNormal) << "the view is not touched while paused";
    EXPECT_EQ(camera->rotateView, talon::Vector3(2.0f, -3.0f, 0.0f));
    EXPECT_EQ(map->Step, MapGui::stepShrinking);
}

}  // namespace
}  // namespace vehicle_test
