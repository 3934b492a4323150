// Where the mixer's output goes. The SDL device pulls buffers on SDL's audio thread; the
// null device produces them only when asked (tests) or just keeps time (headless runs).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace talon {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    virtual std::string driverName() const = 0;
    // Called once a frame with the real time that passed.
    virtual void Pump(float /*seconds*/) {}
};

class NullAudioDevice : public AudioDevice {
public:
    // With `keepTime`, Pump moves the voices on in real time so clips still end; without
    // it nothing moves until Render is called.
    NullAudioDevice(std::shared_ptr<AudioMixer> mixer, bool keepTime);
    int sampleRate() const override { return mixer_->sampleRate(); }
    std::string driverName() const override { return "null"; }
    void Pump(float seconds) override;

    // Mixes `frames` stereo frames (2 floats each) right now.
    std::vector<float> Render(int frames);

private:
    std::shared_ptr<AudioMixer> mixer_;
    bool keepTime_;
    double owedFrames_ = 0.0;
};

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; when that fails (no sound card, no server) it falls back to
    // SDL's "dummy" driver, which keeps the callback running without sound. nullptr only
    // when even that fails. The mixer is made at the rate the device settled on and handed
    // back through `mixerOut`.
    static std::unique_ptr<SdlAudioDevice> Open(int wantedRate, std::shared_ptr<AudioMixer>& mixerOut);
    ~SdlAudioDevice() override;

    int sampleRate() const override { return rate_; }
    std::string driverName() const override { return driver_; }

private:
    SdlAudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int rate_ = 0;
    std::string driver_;
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace talon
