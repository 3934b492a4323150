// Sound in the frame: owns the mixer and its output device, and after every frame's updates
// hands each source's fields and world placement to the mixer. One per engine.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace talon {

class AudioSystem : public EngineSystem {
public:
    enum class Output {
        Device,          // SDL's audio device (the dummy driver when there is no sound card)
        Null,            // nothing plays until a test asks the null device to render
        NullKeepingTime, // headless runs: sounds advance in real time and end, silently
    };

    explicit AudioSystem(Output output, int sampleRate = 44100);
    ~AudioSystem() override;

    // After the renderer: cameras (and their listeners) have moved by then.
    int order() const override { return 900; }
    void Render() override;

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    AudioDevice& device() { return *device_; }
    // The null device when the output is Null or NullKeepingTime.
    NullAudioDevice* nullDevice();

    // Hands every source's parameters and placement to the mixer now.
    void SyncSources();

    // Replaces any audio system the engine has.
    static AudioSystem& Install(Output output, int sampleRate = 44100);
    static AudioSystem* Current();
    // The installed system's sound goes nowhere (a headless run: sounds advance and end, and
    // nobody hears them): work done only for what is heard (an ambience's mix, an engine's
    // note) can be skipped; whether a sound still plays is kept as ever. False with no audio
    // system at all, so scene tests without one see everything run.
    static bool NobodyListens();

private:
    Output output_;
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace talon
