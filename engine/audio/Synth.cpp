/*
 * Synthesises single-channel sound by adding tones and low-passed noise into a buffer of floats.
 * Each layer converts its times to sample indices, is shaped by its envelope and is summed with
 * what is already there, so layers may overlap and exceed 1 until Normalise scales the whole.
 * MakeLoop shortens the buffer, so it belongs after the layers have been added. The noise
 * generator is the caller's, which makes the order of the bursts part of the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace talon::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// The attack, decay and release factors are multiplied, so the release also works on a note that
// is still rising or already fading. With attack 0.1, no hold and decay 0.5, the level at 0.6 s is
// exp(-1), about 0.37, if the release has not begun.
float Envelope::At(float t, float length) const {
    if (t < 0.0f || t >= length) return 0.0f;
    float level = attack > 0.0f && t < attack ? t / attack : 1.0f;
    float afterHold = t - attack - hold;
    if (afterHold > 0.0f) level *= std::exp(-afterHold / decay);
    float left = length - t;
    if (release > 0.0f && left < release) level *= left / release;
    return level;
}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The shifts never turn a nonzero state into zero, and the constructor replaces a zero seed.
    // Dividing by 2^31 maps the 32-bit range onto 0 to 2, which is then centred on zero.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Oscillator(Wave wave, double phase) {
    // Taking the floor also wraps negative phases into the cycle: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
        // A few odd harmonics rather than a hard edge: square enough, without aliasing hiss.
        case Wave::Square:
            return static_cast<float>((std::sin(kTwoPi * p) + std::sin(3 * kTwoPi * p) / 3 + std::sin(5 * kTwoPi * p) / 5 +
                                       std::sin(7 * kTwoPi * p) / 7) * 0.9);
    }
    return 0.0f;
}

Buffer::Buffer(int sampleRate, float seconds)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f) {}

void Buffer::AddTone(float start, float duration, const Tone& tone) {
    int first = static_cast<int>(start * static_cast<float>(rate_));
    int count = static_cast<int>(duration * static_cast<float>(rate_));
    double phase = 0.0;
    // Without vibrato or tremolo their factor is exactly 1: no sine to work out a sample.
    const bool vibrato = tone.vibratoDepth != 0.0f, tremolos = tone.tremoloDepth != 0.0f;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        float glide = duration > 0.0f ? t / duration : 0.0f;
        float hz = tone.startHz + (tone.endHz - tone.startHz) * glide;
        if (vibrato) hz *= 1.0f + tone.vibratoDepth * static_cast<float>(std::sin(kTwoPi * tone.vibratoHz * t));
        // Tremolo only ever lowers the level: a depth of 0.1 swings the factor between 0.9 and 1.
        float tremolo =
            tremolos ? 1.0f - tone.tremoloDepth * 0.5f * (1.0f + static_cast<float>(std::sin(kTwoPi * tone.tremoloHz * t))) : 1.0f;
        samples_[static_cast<size_t>(at)] +=
            tone.amplitude * tremolo * tone.envelope.At(t, duration) * Oscillator(tone.wave, phase);
        // Phase is accumulated from the momentary frequency instead of computed as hz * t, so
        // glides and vibrato bend the pitch without a jump in the wave.
        phase += static_cast<double>(hz) / rate_;
    }
}

void Buffer::AddNoise(float start, float duration, const NoiseBurst& burst, Noise& noise) {
    int first = static_cast<int>(start * static_cast<float>(rate_));
    int count = static_cast<int>(duration * static_cast<float>(rate_));
    float low = 0.0f;
    // A burst of one cutoff filters every sample alike: its factor is worked out once.
    const bool sweeps = burst.cutoffEndHz != burst.cutoffStartHz;
    // Share of the gap to the new input that the filter closes per sample. A cutoff of 9000 Hz at
    // a rate of 44100 gives about 0.72; lower cutoffs give smaller steps and a duller sound.
    const float steadyK = 1.0f - static_cast<float>(std::exp(-kTwoPi * burst.cutoffStartHz / rate_));
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        float k = steadyK;
        if (sweeps) {
            float cutoff = burst.cutoffStartHz + (burst.cutoffEndHz - burst.cutoffStartHz) * (t / duration);
            k = 1.0f - static_cast<float>(std::exp(-kTwoPi * cutoff / rate_));
        }
        // Noise is drawn before the bounds check, so a burst clipped by the buffer still uses up
        // its full count of values and later bursts sound the same.
        low += k * (noise.Next() - low);
        int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        samples_[static_cast<size_t>(at)] += burst.amplitude * burst.envelope.At(t, duration) * low;
    }
}

void Buffer::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (loudest <= 0.0f) return;
    float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

void Buffer::MakeLoop(float seconds) {
    size_t n = static_cast<size_t>(seconds * static_cast<float>(rate_));
    // The buffer must hold the seam twice, or the faded start and the tail would overlap;
    // otherwise it is left unchanged.
    if (n == 0 || n * 2 > samples_.size()) return;
    size_t keep = samples_.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 the result is purely samples[keep], the natural successor of the new last
        // sample, so the wrap is continuous. The weight then moves over to the original start.
        samples_[i] = samples_[i] * w + samples_[keep + i] * (1.0f - w);
    }
    samples_.resize(keep);
}

}  // namespace talon::synth
