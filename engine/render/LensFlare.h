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
    float fadeSpeed = 3.0f;  // how fast the glow fades in and out as the ground hides the source (per second)
    bool directional = false;  // infinitely far along -forward (a sun) instead of at the object

    // 0 hidden behind the ground, 1 in view; eases between by `fadeSpeed` once a frame.
    float visibility() const { return visibility_; }
    // Moves the visibility towards `inView` for the frame `frame` (once a frame, however many
    // cameras draw the flare); the first frame it is asked it starts where it should be.
    void FollowSight(bool inView, int frame, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float visibility_ = 1.0f;
    int sightFrame_ = -1;
    bool sightKnown_ = false;
};

class FlareLayer : public Component {};

}  // namespace talon
