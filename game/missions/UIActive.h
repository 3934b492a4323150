// Saves the driving totals (odometer, best speed, last position, fuel) whenever its object
// is switched on: the dialog layer carries it, so every dialog that opens saves them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ToolBoard;

class UIActive : public talon::Component {
public:
    talon::Ref<talon::Transform> myPlayer;  // "Player"
    talon::Ref<ToolBoard> myTool;           // the instrument panel (fuel level)

    // What is stored, for callers that must save without a panel opening.
    void SaveDrivingTotals();

protected:
    void Awake() override;
    void OnEnable() override;
};
