/*
 * Renders a Theme into a single Buffer that can be repeated end to end. One pass over the bars
 * lays down the pad chord and the bass notes, and a second pass over the eighth notes adds the
 * lead and the hat. Everything is summed into a buffer half a second longer than the music. That
 * extra tail is then added onto the start and cut off, and the level is set last.
 */
#include "engine/audio/MusicLoop.h"

#include <cmath>

namespace talon::synth {
namespace {
float semitones(float hz, int steps) { return hz * std::pow(2.0f, static_cast<float>(steps) / 12.0f); }

Tone note(Wave wave, float hz, float amplitude, float attack, float decay) {
    Tone t;
    t.wave = wave;
    t.startHz = t.endHz = hz;
    t.amplitude = amplitude;
    t.envelope.attack = attack;
    t.envelope.decay = decay;
    t.envelope.release = 0.02f;
    return t;
}

// Floor division keeps the index inside the scale for negative steps too. With five notes, step 7
// gives octave 1 and index 2, while step -1 gives octave -1 and index 4. The scale must not be
// empty, because its size is the divisor.
int scaleStep(const std::vector<int>& scale, int step) {
    const int n = static_cast<int>(scale.size());
    const int octave = step >= 0 ? step / n : (step - n + 1) / n;
    return scale[static_cast<size_t>(step - octave * n)] + 12 * octave;
}
}  // namespace

Buffer RenderTheme(const Theme& theme, int sampleRate) {
    const float beat = 60.0f / theme.bpm;
    const float bar = 4.0f * beat;
    const int bars = static_cast<int>(theme.chords.size());
    // A short tail folded back over the start keeps ringing notes from being cut at the seam.
    const float tail = 0.5f;
    Buffer b(sampleRate, bar * static_cast<float>(bars) + tail);
    Noise noise(theme.noiseSeed);
    for (int i = 0; i < bars; ++i) {
        const float start = bar * static_cast<float>(i);
        const float root = semitones(theme.rootHz, theme.chords[static_cast<size_t>(i)]);
        // Bars past the end of minorChords count as major, so that list may be shorter than
        // chords.
        const bool minor = i < static_cast<int>(theme.minorChords.size()) && theme.minorChords[static_cast<size_t>(i)];
        for (int interval : {0, minor ? 3 : 4, 7}) {
            Tone pad = note(theme.padWave, semitones(root, interval), 0.12f, 0.25f, 3.0f);
            pad.tremoloHz = 4.0f;
            pad.tremoloDepth = 0.1f;
            b.AddTone(start, bar, pad);
        }
        for (int k = 0; k < 4; ++k) {
            const int steps = k == 2 ? 7 : 0;  // root, root, fifth, root
            b.AddTone(start + beat * static_cast<float>(k), beat * 0.9f,
                      note(Wave::Triangle, semitones(root * 0.5f, steps), 0.32f, 0.005f, 0.25f));
        }
    }
    const float eighth = beat / 2.0f;
    const int eighths = bars * 8;
    for (int i = 0; i < eighths; ++i) {
        const float at = eighth * static_cast<float>(i);
        if (!theme.lead.empty()) {
            // The lead wraps at its own length, independently of the chords, so a short pattern
            // repeats under a longer progression.
            const int step = theme.lead[static_cast<size_t>(i) % theme.lead.size()];
            if (step >= 0) {
                Tone lead = note(theme.leadWave, semitones(theme.rootHz * 2.0f, scaleStep(theme.scale, step)), 0.2f, 0.01f, 0.22f);
                lead.vibratoHz = 5.0f;
                lead.vibratoDepth = 0.003f;
                // Each note lasts 1.6 eighths and so overlaps the next one. At 110 bpm the final
                // note runs about 0.16 s past the last bar, which the half-second tail has room
                // for.
                b.AddTone(at, eighth * 1.6f, lead);
            }
        }
        NoiseBurst hat{theme.hatLevel * (i % 2 == 1 ? 1.0f : 0.55f), 9000.0f, 7000.0f, {}};
        hat.envelope.attack = 0.001f;
        hat.envelope.decay = 0.025f;
        // One generator serves all the hats, so each burst continues the random sequence where the
        // previous one stopped.
        b.AddNoise(at, 0.08f, hat, noise);
    }
    // What rings past the last bar belongs over the first one: the loop then has no seam.
    std::vector<float>& samples = b.samples();
    const size_t tailSamples = static_cast<size_t>(tail * static_cast<float>(sampleRate));
    const size_t keep = samples.size() - tailSamples;
    for (size_t i = 0; i < tailSamples; ++i) samples[i] += samples[keep + i];
    samples.resize(keep);
    // Levelled after the fold, since adding the tail can raise the peak at the start.
    b.Normalise(0.5f);
    return b;
}

}  // namespace talon::synth
