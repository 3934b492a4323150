#include "engine/audio/AudioDevice.h"

namespace talon {

NullAudioDevice::NullAudioDevice(std::shared_ptr<AudioMixer> mixer, bool keepTime)
    : mixer_(std::move(mixer)), keepTime_(keepTime) {}

void NullAudioDevice::Pump(float seconds) {
    if (!keepTime_ || !(seconds > 0.0f)) return;
    // Carry the fraction so that 60 frames of 1/60 s add up to exactly one second of sound.
    owedFrames_ += static_cast<double>(seconds) * mixer_->sampleRate();
    int whole = static_cast<int>(owedFrames_);
    owedFrames_ -= whole;
    if (whole > 0) mixer_->Advance(whole);
}

std::vector<float> NullAudioDevice::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2);
    if (frames > 0) mixer_->Mix(out.data(), frames);
    return out;
}

}  // namespace talon
