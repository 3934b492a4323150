// Spins one object of the menu about the vertical axis: the one set in the scene, or one of
// the three the menu can choose between.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RotateYMenu : public talon::Component {
public:
    float rotationSpeedInit = 30.0f;  // degrees per second
    talon::Ref<talon::GameObject> target;  // spun until SetCarActive chooses another
    talon::Ref<talon::GameObject> Car1, Car2, Car3;

    // 0 Car1, 1 Car2, 2 Car3; other values change nothing.
    void SetCarActive(int index);

protected:
    void Update() override;
};
