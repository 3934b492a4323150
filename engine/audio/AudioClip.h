// A sound in memory: float samples, interleaved by channel, at the clip's own sample rate.
// Clips come from WAV data or are synthesised; they are shared, read-only once made, and
// named so that scene data can refer to them ("sfx/siren").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace talon {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one value per channel each).
    int samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    const std::vector<float>& data() const { return data_; }
    // One channel's value at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const;

    // From the bytes of a WAV file (any format SDL reads); nullptr when they are not one.
    static std::shared_ptr<AudioClip> FromWav(const void* bytes, size_t size, const std::string& name);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, const std::string& name);

    // Longest clip accepted from outside data, so a corrupt header cannot ask for gigabytes.
    static constexpr int MaxSeconds = 600;

private:
    std::string name_;
    int frequency_;
    int channels_;
    int frames_;
    std::vector<float> data_;
};

// Clip fields in scene data are resource names.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static Json Write(const std::shared_ptr<AudioClip>& clip);
    static void Read(const Json& json, std::shared_ptr<AudioClip>& clip, LoadContext*);
};

}  // namespace talon
