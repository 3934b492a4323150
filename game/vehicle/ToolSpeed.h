// The compact speed readout: the truck's speed in km/h with one decimal, centred at the
// bottom of the screen above the layout's margin. A lighter stand-in for the panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

class CarPhysics;

class ToolSpeed : public talon::Component {
public:
    talon::Ref<talon::Component> myGui;  // ManageGUI on "GuiControl": padY_8
    talon::Ref<CarPhysics> myAircraft;   // the truck on "Player"
    talon::Rect rectLabel;
    int tailleTexte = 20;
    bool initFont = false;

    void LayOut();
    static std::string SpeedText(float speed);

protected:
    void Start() override;
    void OnGUI() override;
};
