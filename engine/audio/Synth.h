// Building blocks for the sounds the game makes at load time: oscillators with glides and
// vibrato, filtered noise, envelopes and loop seams. Everything is deterministic (the noise
// has its own seed, apart from the game's random numbers) so a clip is the same every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talon::synth {

enum class Wave { Sine, Triangle, Saw, Square };

// Attack (linear), then hold, then an exponential fall with the given time constant;
// silence after `length` seconds.
struct Envelope {
    float attack = 0.005f;
    float hold = 0.0f;
    float decay = 1e9f;     // time constant of the fall, seconds
    float release = 0.01f;  // linear fade over the last seconds, so no clip ends on a click
    float At(float t, float length) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;       // linear glide over the tone
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;  // fraction of the amplitude
    float amplitude = 0.5f;
    Envelope envelope;
};

struct NoiseBurst {
    float amplitude = 0.5f;
    float cutoffStartHz = 4000.0f;  // one-pole low-pass, swept linearly
    float cutoffEndHz = 4000.0f;
    Envelope envelope;
};

// Small xorshift generator: uniform values in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

class Buffer {
public:
    Buffer(int sampleRate, float seconds);
    int rate() const { return rate_; }
    std::vector<float>& samples() { return samples_; }
    float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }

    void AddTone(float start, float duration, const Tone& tone);
    // A tone whose frequency follows `hzAt(t)` (t from the tone's start).
    template <class F>
    void AddSweep(float start, float duration, Wave wave, float amplitude, const Envelope& env, F hzAt);
    void AddNoise(float start, float duration, const NoiseBurst& burst, Noise& noise);

    // Scales so the loudest sample is `peak`.
    void Normalise(float peak);
    // Folds the last `seconds` over the start so the buffer loops without a seam.
    void MakeLoop(float seconds);

private:
    int rate_;
    std::vector<float> samples_;
};

float Oscillator(Wave wave, double phase);  // phase in cycles

template <class F>
void Buffer::AddSweep(float start, float duration, Wave wave, float amplitude, const Envelope& env, F hzAt) {
    int first = static_cast<int>(start * static_cast<float>(rate_));
    int count = static_cast<int>(duration * static_cast<float>(rate_));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        samples_[static_cast<size_t>(at)] += amplitude * env.At(t, duration) * Oscillator(wave, phase);
        phase += static_cast<double>(hzAt(t)) / rate_;
    }
}

}  // namespace talon::synth
