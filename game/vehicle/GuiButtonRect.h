// A button with no picture of its own (the map button, "MapButton"): its zone is the
// rectangle the layout writes into myRect before starting it; the map draws in it.
#pragma once

#include "game/vehicle/GuiButton.h"

class GuiButtonRect : public GuiButton {
public:
    talon::Rect myRect;  // pixels, origin bottom-left

    void StartMe() override;
};
