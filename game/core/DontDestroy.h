// Keeps its object alive across scene loads.
#pragma once

#include "engine/core/Component.h"

class DontDestroy : public talon::Component {
protected:
    void Awake() override;
};
