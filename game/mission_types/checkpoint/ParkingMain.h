// The referee of parking runs: stars on the way to a parking space, rated like an
// obstacle course when the end gate is reached.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

class Write;
class ManageMission;

class ParkingMain : public talon::Component {
public:
    talon::Ref<Write> myWrite;
    talon::Ref<talon::GameObject> myPlayer;  // kept for course data; nothing reads it

    void getStar();
    void MissionOK();

protected:
    void Awake() override;
    void Start() override;
};

// One star of a parking run: it goes out when the player reaches it.
class ParkingStar : public talon::Component {
public:
    talon::Ref<ParkingMain> myMission;  // the referee on the parent object

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
