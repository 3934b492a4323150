// The referee of the hiker rescue: in the rain, drive to the hiker, wait in the pick-up zone
// while she walks to the truck and climbs aboard, then bring her to the base, taking the
// bonus stars on the way; rated by the stars taken. The fair sky comes back with the
// mission's end.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarControl;
class ManBrain;
class ManageMission;
class Write;

class RescueHicker : public talon::Component {
public:
    talon::Ref<CarControl> myCarControl;
    talon::Ref<talon::GameObject> myPlayer;
    talon::Ref<talon::GameObject> beacon1;  // shows the hiker
    talon::Ref<talon::GameObject> beacon2;  // shows the base
    talon::Ref<ManBrain> man;
    talon::Ref<talon::GameObject> zone;
    talon::Ref<talon::GameObject> EndMission;  // the base's gate, on once she is picked up
    std::string Msg1 = "Go help the hiker";
    std::string Msg2 = "go to the base";
    talon::Ref<ManageMission> manageMission;
    talon::Ref<Write> myWrite;
    float starsCount = 0.0f;
    bool finished = false;

    void goInCar();
    void manIncar();
    void addStar();
    void missionOK();
    void missionFailed(std::string msg);

    // The sky of the driving scene ("SkyBox") in the rain, or fair again.
    static void SetRain(bool rain);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void pointAt(talon::GameObject* target);
};
