// Distance activation on the refresh tick: every marked object is switched on within the
// object distance of the truck (a third of it for the small ones), measured as |dx| + |dz|.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DistanceObject;
class DistanceObjectMini;
class DistanceObjectMission;

class ManageObject : public talon::Component {
public:
    std::vector<talon::Ref<DistanceObject>> allDistanceObject;
    std::vector<talon::Ref<DistanceObjectMini>> allDistanceObjectMini;
    std::vector<talon::Ref<DistanceObjectMission>> allDistanceObjectMission;
    talon::Ref<talon::GameObject> player;
    int objectActive = 0;
    int objectTotal = 0;
    int objectMiniTotal = 0;
    int objectMiniActive = 0;

    // One pass over the lists against the current object distance (the tick calls it).
    void RefreshObjects();
    // Takes in marked objects made after creation (a rebuilt island, a course).
    void FindMarkedObjects();

protected:
    void Awake() override;
    void Update() override;
};
