// The player's driving commands: the single entry point the input routers and the
// mission manager use to throttle, steer, switch the light bar, turn the view, show the
// map and put the controls at rest. It writes the vehicle's command record.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

class CarControl;
class CarPhysics;
class GyroManage;

class PlayerMove : public talon::Component {
public:
    PlayerMove();

    // Companions of other subsystems, found by name in StartMe (any may be missing).
    talon::Ref<talon::Component> myCameraMove;  // CameraMove on "Main Camera"
    talon::Ref<talon::Component> myGui;         // ManageGUI on "GuiControl"
    talon::Ref<talon::Component> myMap;         // MapGui on "MapButton"
    talon::Ref<CarControl> m_CarControl;
    talon::Ref<CarPhysics> myCar;
    bool isBreaking = false;
    talon::AnimationCurve TURN_CURVE_STICK;
    talon::AnimationCurve TURN_CURVE_WHEEL;
    talon::AnimationCurve TURN_CURVE_TILT;
    talon::AnimationCurve FORWARD_CURVE;
    float breakForce = 1.0f;
    talon::Ref<GyroManage> myGyrophare;

    void StartMe();
    void Forward(float force);
    void Turn(float force);
    void Breaks();
    void ResetView(int b);
    void RotateView(float x, float y);
    void ShowMap(int b);
    void Reset(int turn);

private:
    bool inDrivingStep() const;
};
