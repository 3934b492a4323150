// The panel suggesting a trip to the garage for a pickup when a cargo mission is entered
// with another vehicle. It hides itself after four seconds; its garage button goes through
// the pause dialog's garage handler.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ManageMission;

class garageProposition : public talon::Component {
public:
    static constexpr float ShowSeconds = 4.0f;

    float deactEnabl = 0.0f;
    talon::Ref<ManageMission> manage;  // "Missions"

    void close();
    // The panel's garage button: the pause dialog's pickup garage handler.
    void onClick_Garage();

protected:
    void OnEnable() override;
    void Update() override;
};
