// One emergency light unit: red, white and blue lens flares pulsing a quarter and a half
// period apart while it is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class LensFlare;
}

class Gyrophare : public talon::Component {
public:
    talon::Ref<talon::LensFlare> blue, red, white, blue2, red2, white2;
    float MaxBright = 6.0f;
    bool isActive = false;
    float time = 0.0f;

    void SetActive(bool yes);

protected:
    void Update() override;
};
