// The scrape of the player's truck against the helicopter: a sound on contact while in
// play, at most once every 0.95 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class AudioSource;
}

class HeliScratch : public talon::Component {
public:
    static constexpr float kBetweenSounds = 0.95f;

    talon::Ref<talon::AudioSource> myAudio;
    float timeBTW2Plop = 0.0f;

    // A contact with the player's truck: the sound, when the last one is long enough ago.
    void Touched();

protected:
    void Update() override;
    void OnCollisionEnter(const talon::Collision& collision) override;
};
