// The light bar switch of a truck: one or two light units and the siren, on or off
// together, with the control layout's light-bar button kept in step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Gyrophare;
class Siren;

class GyroManage : public talon::Component {
public:
    talon::Ref<Gyrophare> gyro1;
    talon::Ref<Gyrophare> gyro2;        // optional
    talon::Ref<Siren> audioSiren;       // optional
    talon::Ref<talon::Component> myGui;  // ManageGUI, where "GuiControl" exists
    bool isActive = false;

    // Toggles; returns the new state.
    bool SetGyro();
    void SetForceGyro(bool on);

protected:
    void Start() override;

private:
    void switchUnits(bool on);
};
