// The sounds the game ships without sound files: each is synthesised on first load under a
// resource name ("sfx/siren", "sfx/engine" ...). A WAV file of the same name under
// assets/resources/ takes precedence, so real recordings can replace any of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace talon {

// Every name the library can synthesise.
const std::vector<std::string>& SynthesisedClipNames();
// nullptr for a name the library does not know.
std::shared_ptr<AudioClip> SynthesiseClip(const std::string& name);

// Makes Resources::Load<AudioClip>(name) work; safe to call any number of times.
void RegisterAudioClipLoader();

}  // namespace talon
