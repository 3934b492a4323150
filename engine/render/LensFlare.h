// Lens flares: a glow on the screen where a bright point (a siren lamp, the sun) is seen,
// with ghosts along the line through the screen centre. Size and strength follow
// `brightness`; cameras draw them only while they carry an enabled FlareLayer.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace talon {

class LensFlare : public Component {
public:
    ~LensFlare() override;

    float brightness = 1.0f;
    Color color = Color::white;
    float fadeSpeed = 3.0f;  // kept for data
    bool directional = false;  // infinitely far along -forward (a sun) instead of at the object

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class FlareLayer : public Component {};

}  // namespace talon
