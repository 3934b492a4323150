// A group of detail objects under one parent, switched together on the refresh tick: on
// when the truck comes within the object distance times DistanceMult of the parent, off
// when it leaves. Which objects belong to the group is scene data.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ManageObjectDetail : public talon::Component {
public:
    talon::Ref<talon::GameObject> player;
    bool isActive = true;  // the group is assumed shown until the first tick says otherwise
    float DistanceMult = 1.0f;
    std::vector<talon::Ref<talon::GameObject>> allActive;

    // One decision against the current object distance (the tick calls it).
    void RefreshGroup();

protected:
    void Awake() override;
    void Update() override;

private:
    void setGroup(bool on);
    talon::Ref<talon::Transform> thisTransform;
};
