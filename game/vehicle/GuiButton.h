// A plain on-screen button (the light-bar button, "BreakButton"): pressed, held, released;
// the router acts on the press and clears the release.
#pragma once

#include "game/vehicle/TouchControl.h"

class GuiButton : public TouchControl {
public:
    void StartMe() override;
    // The router calls it once it has read a released status.
    void ResetButton() { resetControl(); }
};
