/*
 * Playback goes through the AudioSource on the same object, looked up afresh on each call, so
 * without one every operation does nothing and isPlaying reports false.
 */
#include "game/vehicle/Siren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

void Siren::Start() {
    // Replaces any volume the source was given before Start.
    if (auto* source = GetComponent<talon::AudioSource>()) source->volume = 0.47f;
}

void Siren::Play() {
    auto* source = GetComponent<talon::AudioSource>();
    if (!source || a.empty()) return;  // nothing to play rather than a pick from nothing
    // A new pick on every Play, so the same clip may come twice running.
    source->clip = a[static_cast<size_t>(talon::Random::Range(0, static_cast<int>(a.size())))];
    source->Play();
}

void Siren::Stop() {
    if (auto* source = GetComponent<talon::AudioSource>()) source->Stop();
}

bool Siren::isPlaying() const {
    auto* source = GetComponent<talon::AudioSource>();
    return source && source->isPlaying();
}

TALON_REGISTER(Siren, talon::TypeBuilder<Siren>("Siren")
                          .field("a", &Siren::a)
                          .method("Play", &Siren::Play)
                          .method("Stop", &Siren::Stop));
