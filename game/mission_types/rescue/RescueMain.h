// The referee of the accident run: reach the accident before the time runs out and stop
// there; rated by the seconds left.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarPhysics;
class ManageMission;
class Write;

class RescueMain : public talon::Component {
public:
    float mytime = 0.0f;  // seconds left
    bool isFinnished = false;
    talon::Ref<Write> myWrite;
    talon::Ref<talon::Transform> Beacon;  // the accident
    talon::Ref<CarPhysics> myPlayer;
    std::string Msg1 = "Go to the plane accident location\nGo fast !!";
    talon::Ref<ManageMission> manageMission;

    void missionOK();
    void missionFailed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
