// The referee of "Towing Car": the player drives to a broken-down car, waits in the hitching
// zone while the rope goes on (the truck held), then tows the car on the rope to the base,
// picking up bonus stars on the way; the base's gate rates the stars.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarControl;
class CameraMove;
class ManageMission;
class Write;

class TowingMission : public talon::Component {
public:
    static constexpr float towCameraDistance = 15.0f;
    // The driving camera looks down more steeply while towing, over the towed car's roof at
    // the hitch to the truck; the mission's end puts the pad's angle back.
    float towCameraAngle = 24.0f;
    static constexpr const char* ropeCarName = "ROPECAR";

    talon::Ref<CarControl> myCarControl;
    talon::Ref<talon::GameObject> myPlayer;
    talon::Ref<talon::GameObject> beacon1, beacon2;  // over the broken car, over the base
    talon::Ref<talon::GameObject> crashedCar;        // the broken car standing in the world
    talon::Ref<talon::GameObject> RopeCar;           // the towed car with its rope, off until hitched
    talon::Ref<talon::Transform> posRope;            // the hitch's pose on the truck
    talon::Ref<talon::GameObject> zone;
    talon::Ref<talon::GameObject> EndMission;        // the base's gate, off until hitched
    bool insideZone = false;
    float waitToRope = 2.0f;
    std::string Msg1 = "Go to the broken car";
    std::string Msg2 = "Go to the base";
    talon::Ref<ManageMission> manageMission;
    talon::Ref<Write> myWrite;
    float starsCount = 0.0f;
    bool finished = false;
    talon::Ref<CameraMove> camMove;
    // The hitch's lengthwise place behind each vehicle, by vehicle number.
    std::vector<float> posZ;
    float zPos = 0.0f;

    void inZone();
    void ropeCar();
    void addStar();
    void missionOK();
    void FinishMission();
    void missionFailed(const std::string& msg);

    // Whether the towed car is on the rope behind the truck.
    bool towing() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void hitch();
    void removeRopeCar();
    static void setActive(const talon::Ref<talon::GameObject>& go, bool on);
};
