// The camera drag area ("CenterPad"): reports where its finger is, in raw pixels or, with
// Normalize, as -1 .. +1 from the centre on each axis.
#pragma once

#include "game/vehicle/TouchPad.h"

class GuiPad : public TouchPad {
public:
    bool Normalize = false;
    talon::Vector2 position{0.0f};

    void StartMe() override;

protected:
    void afterTouch(const talon::Touch& touch) override;
    void resetControl() override;
};
