// Erases every stored setting when its scene starts: a developer aid, never placed in a
// release scene.
#pragma once

#include "engine/core/Component.h"

class settingsDelete : public talon::Component {
protected:
    void Awake() override;
};
