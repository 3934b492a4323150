// A one-shot ambient sound: the object's own sound source plays once, two seconds after
// the object starts (long enough for the scene to have settled).
#pragma once

#include "engine/core/Component.h"

class PlaySound : public talon::Component {
public:
    static constexpr float kDelay = 2.0f;

    void playsound();  // the delayed call, by name

protected:
    void Start() override;
};
