/*
 * Commands become motor, steering and brake inputs on CarControl, or calls by name to the camera,
 * GUI and map. StartMe has to run first, as it fills the references that the commands use.
 * Config::Step decides which commands count, and Forward itself moves it from
 * stepInGameButNotReady to stepInGame. The isBreaking flag, set by StartMe and Reset, carries the
 * resting brake over into the next Forward call.
 */
#include "game/vehicle/PlayerMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/ControlSettings.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/PartLinks.h"

namespace {
// The sign of 0 counts as +1.
float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace

// These curves stay in use when StartMe finds no ControlSettings on the main camera.
PlayerMove::PlayerMove()
    : TURN_CURVE_STICK(ControlSettings::Identity()),
      TURN_CURVE_WHEEL(ControlSettings::Identity()),
      TURN_CURVE_TILT(ControlSettings::Identity()),
      FORWARD_CURVE(ControlSettings::Identity()) {}

// Light bar, view and map commands work before the first throttle too, whereas Turn needs
// stepInGame.
bool PlayerMove::inDrivingStep() const {
    return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
}

void PlayerMove::StartMe() {
    m_CarControl = GetComponent<CarControl>();
    myCar = GetComponent<CarPhysics>();
    myGyrophare = GetComponent<GyroManage>();
    myCameraMove = PartLinks::Find("Main Camera", "CameraMove");
    myGui = PartLinks::Find("GuiControl", "ManageGUI");
    myMap = PartLinks::Find("MapButton", "MapGui");
    if (talon::GameObject* camera = talon::GameObject::Find("Main Camera"))
        if (auto* settings = camera->GetComponent<ControlSettings>()) {
            // Replaces curves set earlier through the registered fields.
            TURN_CURVE_STICK = settings->TURN_CURVE_STICK;
            TURN_CURVE_WHEEL = settings->TURN_CURVE_WHEEL;
            TURN_CURVE_TILT = settings->TURN_CURVE_TILT;
            FORWARD_CURVE = settings->FORWARD_CURVE;
        }
    isBreaking = true;
    if (m_CarControl) m_CarControl->brakeInput = breakForce;
}

// After StartMe or Reset in stepInGame, the first call that does not push against the travel
// leaves the brake as it was and the second releases it. Without a CarControl nothing happens, and
// the step does not advance either.
void PlayerMove::Forward(float force) {
    CarControl* control = m_CarControl.get();
    if (!control) return;
    if (Config::Step == Config::stepInGame) {
        // The curve sees only the magnitude and the sign is put back afterwards, so forward and
        // reverse share one response.
        float a = FORWARD_CURVE.Evaluate(std::abs(force)) * signOf(force);
        float speed = myCar ? myCar->Speed : 0.0f;
        // Both thresholds keep near-zero values from counting as a direction. At speed 5 a shaped
        // throttle of -0.5 brakes, but once the speed is down to 1 the brake can let go and the
        // truck reverses.
        if (std::abs(a) > 0.01f && std::abs(speed) > 1.0f && signOf(speed) != signOf(a)) {
            control->brakeInput = breakForce;  // pushing against the travel
        } else if (isBreaking) {
            isBreaking = false;  // the start-up brake lets go one call later
        } else {
            control->brakeInput = 0.0f;
        }
        // Written while braking as well, so the motor input is already in place when the brake
        // releases.
        control->motorInput = a;
    } else if (Config::Step == Config::stepInGameButNotReady && force != 0.0f) {
        // The first throttle starts the ride; the truck stays braked for this call.
        Config::Step = Config::stepInGame;
        // Cleared here because this call already does the braking; the next one may release it at
        // once.
        isBreaking = false;
        control->brakeInput = breakForce;
    }
}

void PlayerMove::Turn(float force) {
    if (Config::Step != Config::stepInGame || !m_CarControl) return;
    const talon::AnimationCurve& curve = Config::PadMode == 1   ? TURN_CURVE_STICK
                                         : Config::PadMode == 2 ? TURN_CURVE_WHEEL
                                                                : TURN_CURVE_TILT;
    // Steering is capped at 0.7 of the curve's value: force -0.5 with a curve value of 0.5 gives
    // -0.35.
    m_CarControl->steerInput = curve.Evaluate(std::abs(force)) * signOf(force) * 0.7f;
}

// Despite the name this leaves brakeInput alone: it switches the light bar and sends the GUI the
// inverted state, so true stands for off, as in Reset.
void PlayerMove::Breaks() {
    if (!inDrivingStep() || !myGyrophare) return;
    bool on = myGyrophare->SetGyro();
    PartLinks::Call(myGui.get(), "RefreshBreakTexture", talon::Json::array({!on}));
}

void PlayerMove::ResetView(int b) {
    if (!inDrivingStep()) return;
    PartLinks::Call(myCameraMove.get(), "setResetView", talon::Json::array({b != 0}));
}

void PlayerMove::RotateView(float x, float y) {
    if (!inDrivingStep()) return;
    PartLinks::Call(myCameraMove.get(), "setRotate", talon::Json::array({x, y, 0.0f}));
}

// Outside the driving steps this still sends a hide instead of returning, so a map left open can
// be closed.
void PlayerMove::ShowMap(int b) {
    bool show = inDrivingStep() && b == 1;
    PartLinks::Call(myMap.get(), show ? "wholemapShow" : "wholemapHide");
}

// Runs in any step and leaves Config::Step unchanged. With turn equal to 1 the wheels are left
// turned to a random side at 0.6, otherwise straight.
void PlayerMove::Reset(int turn) {
    if (CarControl* control = m_CarControl.get()) {
        control->motorInput = 0.0f;
        control->steerInput = turn == 1 ? (Utils::nbRandom(2) == 0 ? -0.6f : 0.6f) : 0.0f;
        control->brakeInput = breakForce;
    }
    // Makes the next Forward in stepInGame keep the brake set above for one more call.
    isBreaking = true;
    if (myGyrophare) myGyrophare->SetForceGyro(false);
    PartLinks::Call(myGui.get(), "RefreshBreakTexture", talon::Json::array({true}));
}

TALON_REGISTER(PlayerMove, talon::TypeBuilder<PlayerMove>("PlayerMove")
                               .field("isBreaking", &PlayerMove::isBreaking)
                               .field("TURN_CURVE_STICK", &PlayerMove::TURN_CURVE_STICK)
                               .field("TURN_CURVE_WHEEL", &PlayerMove::TURN_CURVE_WHEEL)
                               .field("TURN_CURVE_TILT", &PlayerMove::TURN_CURVE_TILT)
                               .field("FORWARD_CURVE", &PlayerMove::FORWARD_CURVE)
                               .field("breakForce", &PlayerMove::breakForce)
                               .method("StartMe", &PlayerMove::StartMe)
                               .method("Forward", &PlayerMove::Forward)
                               .method("Turn", &PlayerMove::Turn)
                               .method("Breaks", &PlayerMove::Breaks)
                               .method("ResetView", &PlayerMove::ResetView)
                               .method("RotateView", &PlayerMove::RotateView)
                               .method("ShowMap", &PlayerMove::ShowMap)
                               .method("Reset", &PlayerMove::Reset));
