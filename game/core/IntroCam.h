// The intro flight of the first drive of a run: while the game step is the intro step, the
// main camera swoops down round the truck to its place behind it; then the drive begins (step 0).
// The back key ends it early (the driving-scene controller handles that).
#pragma once

#include "engine/core/Component.h"

class IntroCam : public talon::Component {
public:
    float duration = 1.5f;       // seconds of flight: a swoop, not a wait
    float radius = 22.0f;        // distance from the truck at the start
    float endRadius = 9.0f;      // and at the end, near the driving camera's place
    float height = 9.0f;         // above the truck at the start
    float endHeight = 3.5f;
    float turnDegrees = 120.0f;  // how far round the truck the camera flies
    float elapsed = 0.0f;

protected:
    void LateUpdate() override;

private:
    void placeCamera(float progress);
    void finish();
};
