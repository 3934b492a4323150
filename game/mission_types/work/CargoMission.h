// The referee of "Transport Cargo": the load of barrels rides loose in the pickup's open bed
// from the first frame; each barrel that reaches the ground is lost, the last one fails the
// run, and the destination gate rates the barrels still carried.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class CarControl;
class ManageMission;
class Write;

class CargoMission : public talon::Component {
public:
    static constexpr float cargoScale = 1.72f;

    talon::Ref<CarControl> myCarControl;
    talon::Ref<talon::GameObject> myPlayer;
    talon::Ref<talon::GameObject> beacon1, beacon2;  // kept for the mission data
    talon::Ref<talon::GameObject> cargo;             // the load, off until placed in the bed
    talon::Ref<talon::GameObject> zone;
    talon::Ref<talon::GameObject> EndMission;
    std::string Msg1 = "Deliver cargo";
    std::string Msg2 = "go to the base";
    talon::Ref<ManageMission> manageMission;
    talon::Ref<Write> myWrite;
    float starsCount = 0.0f;
    bool finished = false;
    int wholeBarrels = 3;
    // Where the load sits in the bed of each vehicle, by vehicle number.
    std::vector<talon::Vector3> posCargo;
    talon::Vector3 positionCago{0.0f};
    bool losed = false;

    void throwBarrel();
    void addStar();
    void missionOK();
    void missionFailed(const std::string& msg);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void loadTheBed();
    void removeCargo();
    bool refused = false;  // started without a pickup: no load, the run is refused
};
