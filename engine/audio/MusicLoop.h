// A small sequencer for looping background music: a chord per bar (pad and bass), a lead
// line on a scale, and a soft hi-hat, rendered into a buffer whose end meets its start.
#pragma once

#include <vector>

#include "engine/audio/Synth.h"

namespace talon::synth {

struct Theme {
    float bpm = 110.0f;
    float rootHz = 196.0f;             // the key's tonic (G3)
    std::vector<int> chords;            // one per bar: semitones above the tonic
    std::vector<bool> minorChords;      // per bar: minor third instead of major
    std::vector<int> scale{0, 2, 4, 7, 9};  // semitones of the lead's scale (pentatonic)
    std::vector<int> lead;              // per eighth note: scale step (octave above), -1 rest
    Wave leadWave = Wave::Triangle;
    Wave padWave = Wave::Sine;
    float hatLevel = 0.05f;
    unsigned noiseSeed = 7;
};

Buffer RenderTheme(const Theme& theme, int sampleRate);

}  // namespace talon::synth
