// The panel suggesting a trip to the garage for a pickup when a cargo mission is entered
// with another vehicle. It hides itself after four seconds; its garage button goes through
// the pause dialog's garage handler.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class garageProposition : public talon::Component {
public:
    static constexpr float ShowSeconds = 4.0f;

    float deactEnabl = 0.0f;
    talon::Ref<talon::Component> manage;  // ManageMission on "Missions"

    void close();

protected:
    void OnEnable() override;
    void Update() override;
};
