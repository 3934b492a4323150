// The developer's mission selector: a row of buttons on the top edge of the screen that
// picks a pad number, puts the truck on that pad's respawn point, or erases the store.
// It sits switched off in the driving scene; the developer overlay (F1) switches it on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class StartMission;

class DebugMission : public talon::Component {
public:
    talon::Ref<talon::Transform> myPlayer;                 // "Player"
    int nbmission = 1;                                     // the selected pad number, 1-based
    std::vector<talon::Ref<StartMission>> allLevelPositions;  // the pads below "Missions"

    // Steps the selection, staying within the pads there are.
    void Previous();
    void Next();
    // Puts the truck, stopped, on the selected pad's respawn point.
    void Go();
    // Erases every stored setting.
    void ResetStore();

protected:
    void Start() override;
    void OnGUI() override;

private:
    int padCount() const { return static_cast<int>(allLevelPositions.size()); }
};
