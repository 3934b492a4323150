#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"

namespace talon {
namespace {

struct Globals {
    bool paused = false;
    float volume = 1.0f;
};

Globals& globals() {
    static Globals g;
    return g;
}

// Never destroyed, for listeners that outlive ordinary statics at exit.
std::vector<AudioListener*>& listeners() {
    static auto* all = new std::vector<AudioListener*>();
    return *all;
}

}  // namespace

TALON_REGISTER(AudioListener, TypeBuilder<AudioListener>("AudioListener"));

AudioListener::AudioListener() { listeners().push_back(this); }

AudioListener::~AudioListener() { std::erase(listeners(), this); }

// Applied to the mixer at once, not at the end of the frame: a pause must silence the very
// next buffer the device asks for.
void AudioListener::setPause(bool paused) {
    globals().paused = paused;
    if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().SetListenerPaused(paused);
}

bool AudioListener::pause() { return globals().paused; }

void AudioListener::setVolume(float volume) {
    globals().volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().SetMasterVolume(globals().volume);
}

float AudioListener::volume() { return globals().volume; }

AudioListener* AudioListener::Active() {
    for (AudioListener* l : listeners())
        if (l->gameObject() && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioListener::ResetGlobals() {
    setPause(false);
    setVolume(1.0f);
}

}  // namespace talon
