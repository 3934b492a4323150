// The siren of the light bar: one of its clips, picked at random, on its own sound source.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace talon {
class AudioClip;
}

class Siren : public talon::Component {
public:
    std::vector<std::shared_ptr<talon::AudioClip>> a;

    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void Start() override;
};
