// Keeps the sky's sun where the light comes from: the sky object spins slowly, so its sun
// disc and flare would drift away from the direction the shadows fall. Each frame the disc
// is set on the line from the sky's centre back along the frame's light, and the flare is
// turned as the light is turned.
#pragma once

#include "engine/core/Component.h"

class SkySun : public talon::Component {
public:
    float distance = 0.0f;       // > 0: this far from the sky's centre (the parent's position)
    bool turnWithLight = false;  // takes the light's rotation (a directional flare)

protected:
    void LateUpdate() override;
};
