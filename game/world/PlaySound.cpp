/*
 * Starting the component schedules `playsound` by the name registered below; the delayed call
 * plays the object's audio source, if any.
 */
#include "game/world/PlaySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void PlaySound::Start() { Invoke("playsound", kDelay); }

void PlaySound::playsound() {
    if (auto* source = GetComponent<talon::AudioSource>()) source->Play();
}

TALON_REGISTER(PlaySound, talon::TypeBuilder<PlaySound>("PlaySound").method("playsound", &PlaySound::playsound));
