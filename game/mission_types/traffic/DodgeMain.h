// The wrong-way road: drive to its end against the traffic; every car hit counts once
// (with a burst where it was hit), and falling from the bridge ends the run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AIMain;
class ManageMission;
class Write;

class DodgeMain : public talon::Component {
public:
    talon::Ref<Write> myWrite;
    bool isFinish = false;
    std::string Msg1 = "Go to the end of the Road";
    talon::Ref<ManageMission> manageMission;
    std::string balloonExplode;  // resource of the burst shown on a car hit
    std::vector<talon::Ref<AIMain>> aicars;  // the cars hit so far

    void CollisionAi(AIMain& car);
    void MissionOK();
    void MissionFailed();

    // The cars hit, rounded half to even, and its stars.
    static int Count(float score);
    static int Stars(int hits, float star3, float star2);

protected:
    void Start() override;
    void Update() override;
};
