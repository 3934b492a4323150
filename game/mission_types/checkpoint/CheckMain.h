// The referee of time trials and speed traps: it walks the player through the gate chain,
// keeps the clock, counts touched cones or grass, checks each gate's speed window on speed
// traps (with the sign and gauge of the gate to come), and rates the run at the last gate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

class Write;
class ManageMission;

class CarPhysics;
class CheckWarn;
class Clignote;
class valueProgress;

class CheckMain : public talon::Component {
public:
    talon::Ref<CheckWarn> firstCheck;
    talon::Ref<CheckWarn> currentCheck;
    talon::Ref<Clignote> myWarn;  // on "EndMission", when the course has one
    float mytime = 0.0f;
    talon::Ref<Write> myWrite;
    bool isFinnished = false;
    bool isTouchCone = false;
    bool isCheckpointMainMission = false;
    bool SpeedTrap = false;
    int currentWay = 0;
    std::vector<float> minSpeed;  // per gate index, displayed km/h
    std::vector<float> maxSpeed;
    talon::Ref<talon::GameObject> myPlayer;
    talon::Ref<CarPhysics> myAircraft;
    float carSpeed = 0.0f;
    bool losed = false;
    talon::Ref<ManageMission> manageMission;
    std::vector<talon::Ref<talon::GameObject>> checks;  // each one's parent carries the sign "Info"
    talon::Ref<talon::Component> speedText;  // the 3D texts of the current sign
    talon::Ref<talon::Component> kmhText;
    talon::Color trueSpeed = talon::Color(0.1f, 0.85f, 0.2f, 1.0f);
    talon::Color falseSpeed = talon::Color(0.9f, 0.1f, 0.1f, 1.0f);
    talon::Ref<talon::GameObject> speedBar;
    talon::Ref<valueProgress> speedValue;
    talon::Vector3 localPos{0.0f};
    talon::Vector3 localRot{0.0f};
    talon::Vector3 localScal{1.0f};

    void validCheckPoint();
    void TouchCone();
    void missionFailed(std::string msg);
    void calculateSpeedValue();

    // The referee of the running course (on the object "Mission"), if there is one.
    static CheckMain* OnMissionObject();
    // Whether gate index `way` has a speed window in both tables.
    bool HasWindow(int way) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void advance();
    void finishCourse();
    void writeSigns();
    talon::Transform* signOf(int way) const;
    void takeSign(int way);
    bool insideCurrentWindow() const;
};
