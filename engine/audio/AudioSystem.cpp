/*
 * Pairs a mixer with the device that pulls from it, and each frame sends the sources' parameters
 * before pumping that device. Install swaps the engine's audio system, and sources move to the new
 * mixer when they next need it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"

namespace talon {

AudioSystem::AudioSystem(Output output, int sampleRate) : output_(output) {
    RegisterAudioClipLoader();
    // mixer_ is still null here; Open must fill it when it succeeds, because the lines below use
    // it.
    if (output == Output::Device) device_ = SdlAudioDevice::Open(sampleRate, mixer_);
    if (!device_) {  // asked for no device, or not even the dummy driver would open
        mixer_ = std::make_shared<AudioMixer>(sampleRate);
        // A failed Device request also keeps time, so sounds still end.
        device_ = std::make_unique<NullAudioDevice>(mixer_, output != Output::Null);
    }
    mixer_->SetListenerPaused(AudioListener::pause());
    mixer_->SetMasterVolume(AudioListener::volume());
}

// The device goes first: its thread must stop pulling before the mixer goes.
AudioSystem::~AudioSystem() { device_.reset(); }

NullAudioDevice* AudioSystem::nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

void AudioSystem::SyncSources() {
    const AudioSource::Ears ears = AudioSource::Ears::Now();
    for (AudioSource* source : AudioSource::All())
        if (source->gameObject()) source->Sync(ears);
}

void AudioSystem::Render() {
    SyncSources();
    // Pumped after the sync, so sound rendered here uses this frame's placement.
    device_->Pump(Time::unscaledDeltaTime);
}

AudioSystem& AudioSystem::Install(Output output, int sampleRate) {
    Engine& engine = Engine::Get();
    while (AudioSystem* old = engine.GetSystem<AudioSystem>()) engine.RemoveSystem(old);
    auto system = std::make_shared<AudioSystem>(output, sampleRate);
    AudioSystem& ref = *system;
    engine.AddSystem(std::move(system));
    return ref;
}

AudioSystem* AudioSystem::Current() { return Engine::Get().GetSystem<AudioSystem>(); }

// Tests the output asked for: a Device request that fell back to the null device still gives
// false.
bool AudioSystem::NobodyListens() {
    const AudioSystem* current = Current();
    return current && current->output_ == Output::NullKeepingTime;
}

}  // namespace talon
