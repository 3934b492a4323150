// The common end gate of a course: once the player is through, wait a moment, let the
// referee rate the run, then declare the win.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ManageMission;
class Clignote;

class EndMission : public talon::Component {
public:
    static constexpr int playerLayer = 8;

    bool isFin = false;
    talon::Ref<ManageMission> manageMission;
    talon::Ref<Clignote> myWarn;  // only gates that a course arms carry one
    float WaitTime = 0.8f;

    void FIN();

    // The referee type on "Mission" that rates at the gate for a mission type, or "" when
    // the referee rated before the player got here.
    static const char* RaterOf(int missionType);

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    bool armed() const;
};
