// The referee of obstacle courses: the stars picked up on the way are the score, a crash
// zone ends the attempt, and the end gate asks it for the rating.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

class Write;
class ManageMission;

class ParcoursMain : public talon::Component {
public:
    talon::Ref<Write> myWrite;
    talon::Ref<talon::GameObject> ActiveThisone;  // switched on with the course, when set
    talon::Ref<talon::GameObject> Airplane;       // kept for course data; nothing reads it

    void getStar();
    void MissionOK();

protected:
    void Awake() override;
    void Start() override;
};

// One star of an obstacle course, taken once.
class ParcoursStar : public talon::Component {
public:
    talon::Ref<ParcoursMain> myWaterLand;  // the referee on the parent object
    bool already = false;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
