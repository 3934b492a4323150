// The helicopter's command layer: four sticks in -1..1 (turn, climb, forward, strafe), each
// scaled by `coefForce`, set the flight model's forces and tilt goals; climbing also sets
// the rotor speeds and the engine sound's pitch. Plus the U-turn and the all-stop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class AudioSource;
}
class AiPhysique;
class HeliRotateX;
class HeliRotateY;

class AiMove : public talon::Component {
public:
    talon::Ref<AiPhysique> aiPhysique;
    talon::Ref<talon::AudioSource> thisAudio;  // the engine sound
    talon::Ref<HeliRotateY> rotatePale1;       // main rotor "ai_pale1"
    talon::Ref<HeliRotateX> rotatePale2;       // tail rotor "ai_pale2"
    float rotYPadValue = 0.0f;  // last turn command
    float rotYAccValue = 0.0f;  // last strafe command
    float coefForce = 0.7f;

    void Tourner(float force);
    void Altitude(float force);
    void Avancer(float force);
    void Strafe(float force);
    void Uturn(int sens);
    void AllStop();

protected:
    void Awake() override;

private:
    bool ready();
};
