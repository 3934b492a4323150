/*
 * Switches two gyro units and a siren together and keeps their state in isActive. SetGyro toggles
 * and reports the new state; SetForceGyro sets a given state and passes it to the GUI as well.
 */
#include "game/vehicle/GyroManage.h"

#include "engine/core/Registry.h"
#include "game/vehicle/Gyrophare.h"
#include "game/vehicle/PartLinks.h"
#include "game/vehicle/Siren.h"

void GyroManage::Start() {
    // Looked up first, because SetForceGyro calls through myGui. Passing isActive then brings the
    // units in line with its starting value.
    myGui = PartLinks::Find("GuiControl", "ManageGUI");
    SetForceGyro(isActive);
}

void GyroManage::switchUnits(bool on) {
    // Units and siren that are not linked are skipped. isActive is left to the callers, which is
    // why SetGyro can still read the old value after this call.
    if (gyro1) gyro1->SetActive(on);
    if (gyro2) gyro2->SetActive(on);
    if (audioSiren) {
        if (on) audioSiren->Play();
        else audioSiren->Stop();
    }
}

bool GyroManage::SetGyro() {
    switchUnits(!isActive);
    isActive = !isActive;
    return isActive;
}

void GyroManage::SetForceGyro(bool on) {
    // The GUI receives the opposite of the state: switching on sends false.
    PartLinks::Call(myGui.get(), "RefreshBreakTexture", talon::Json::array({!on}));
    switchUnits(on);
    isActive = on;
}

TALON_REGISTER(GyroManage, talon::TypeBuilder<GyroManage>("GyroManage")
                               .field("gyro1", &GyroManage::gyro1)
                               .field("gyro2", &GyroManage::gyro2)
                               .field("audioSiren", &GyroManage::audioSiren)
                               .field("isActive", &GyroManage::isActive)
                               .method("SetGyro", &GyroManage::SetGyro)
                               .method("SetForceGyro", &GyroManage::SetForceGyro));
