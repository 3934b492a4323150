#include "engine/audio/ClipLibrary.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace talon {
namespace {

using namespace synth;

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

Envelope pluck(float decay, float attack = 0.004f) {
    Envelope e;
    e.attack = attack;
    e.decay = decay;
    return e;
}

Envelope sustained(float attack, float release) {
    Envelope e;
    e.attack = attack;
    e.release = release;
    return e;
}

// A diesel at idle: a 40 Hz firing pulse with its harmonics and a little rumble. Every
// frequency is a whole number of hertz over one second, so the loop has no seam; the
// game raises the pitch with speed. The pulse is a saw built from its first 32 partials
// (up to 1280 Hz) rather than a hard-edged one: played eight times faster at a revving
// engine's redline, a sharp saw's upper partials fold back below the mixer's Nyquist
// frequency and buzz; these stay under it.
Buffer engineLoop() {
    Buffer b(kRate, 1.0f);
    auto partial = [&](float hz, float amplitude) {
        Tone t;
        t.startHz = t.endHz = hz;
        t.amplitude = amplitude;
        t.tremoloHz = 10.0f;
        t.tremoloDepth = 0.25f;
        t.envelope = sustained(0.0f, 0.0f);
        b.AddTone(0.0f, 1.0f, t);
    };
    constexpr int kPulsePartials = 32;
    for (int n = 1; n <= kPulsePartials; ++n) partial(40.0f * static_cast<float>(n), 0.6366f / static_cast<float>(n));
    const float harmonics[] = {0.6f, 0.45f, 0.25f, 0.18f, 0.1f};  // the body, from 80 Hz up
    for (int h = 0; h < 5; ++h) partial(40.0f * static_cast<float>(h + 2), harmonics[h]);
    b.Normalise(0.6f);
    return b;
}

// Alternating high and low tones, half a second each; 330 and 440 whole cycles, so the
// phase meets itself at the loop point.
Buffer sirenTwoTone() {
    Buffer b(kRate, 1.0f);
    b.AddSweep(0.0f, 1.0f, Wave::Square, 0.5f, sustained(0.0f, 0.0f), [](float t) { return t < 0.5f ? 660.0f : 880.0f; });
    b.Normalise(0.6f);
    return b;
}

// A wail rising and falling over two seconds (1800 whole cycles).
Buffer sirenWail() {
    Buffer b(kRate, 2.0f);
    b.AddSweep(0.0f, 2.0f, Wave::Square, 0.5f, sustained(0.0f, 0.0f),
               [](float t) { return 900.0f - 300.0f * std::cos(kTwoPi * t / 2.0f); });
    b.Normalise(0.6f);
    return b;
}

Buffer click() {
    Buffer b(kRate, 0.04f);
    Tone t;
    t.startHz = 2200.0f;
    t.endHz = 1500.0f;
    t.amplitude = 0.8f;
    t.envelope = pluck(0.006f, 0.0005f);
    b.AddTone(0.0f, 0.04f, t);
    Noise n(11);
    b.AddNoise(0.0f, 0.01f, NoiseBurst{0.4f, 6000.0f, 3000.0f, pluck(0.002f, 0.0005f)}, n);
    b.Normalise(0.7f);
    return b;
}

// A bell: the note and a bright inharmonic partial, both ringing out.
void bell(Buffer& b, float start, float hz, float amplitude, float decay) {
    Tone t;
    t.startHz = t.endHz = hz;
    t.amplitude = amplitude;
    t.envelope = pluck(decay);
    b.AddTone(start, b.seconds() - start, t);
    t.startHz = t.endHz = hz * 2.76f;
    t.amplitude = amplitude * 0.3f;
    t.envelope = pluck(decay * 0.4f);
    b.AddTone(start, b.seconds() - start, t);
}

Buffer starChime() {
    Buffer b(kRate, 1.0f);
    const float notes[] = {1318.5f, 1661.2f, 1975.5f, 2637.0f};
    for (int i = 0; i < 4; ++i) bell(b, 0.07f * static_cast<float>(i), notes[i], 0.5f, 0.3f);
    b.Normalise(0.75f);
    return b;
}

// A rising major arpeggio ending on a held chord.
Buffer winStinger() {
    Buffer b(kRate, 1.8f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.wave = Wave::Triangle;
        t.startHz = t.endHz = notes[i];
        t.amplitude = i == 3 ? 0.6f : 0.45f;
        t.vibratoHz = i == 3 ? 5.5f : 0.0f;
        t.vibratoDepth = 0.004f;
        t.envelope = pluck(i == 3 ? 0.6f : 0.25f);
        float start = 0.13f * static_cast<float>(i);
        b.AddTone(start, b.seconds() - start, t);
    }
    for (int i = 0; i < 3; ++i) bell(b, 0.39f + 0.05f * static_cast<float>(i), 2093.0f * (1.0f + 0.25f * i), 0.12f, 0.25f);
    b.Normalise(0.8f);
    return b;
}

// Four falling notes, the last one sagging: the sound of a missed mission.
Buffer failStinger() {
    Buffer b(kRate, 1.6f);
    const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.wave = Wave::Saw;
        t.startHz = notes[i];
        t.endHz = i == 3 ? notes[i] * 0.9f : notes[i];
        t.amplitude = 0.4f;
        t.vibratoHz = i == 3 ? 6.0f : 0.0f;
        t.vibratoDepth = 0.015f;
        t.envelope = sustained(0.02f, i == 3 ? 0.5f : 0.08f);
        float start = 0.28f * static_cast<float>(i);
        b.AddTone(start, i == 3 ? 0.75f : 0.26f, t);
    }
    b.Normalise(0.7f);
    return b;
}

Buffer splash() {
    Buffer b(kRate, 1.3f);
    Noise n(23);
    b.AddNoise(0.0f, 1.3f, NoiseBurst{0.9f, 3500.0f, 300.0f, pluck(0.3f, 0.01f)}, n);
    for (int i = 0; i < 7; ++i) {  // bubbles
        Tone t;
        float hz = n.Range(350.0f, 900.0f);
        t.startHz = hz;
        t.endHz = hz * 1.6f;
        t.amplitude = 0.2f;
        t.envelope = pluck(0.03f);
        b.AddTone(n.Range(0.15f, 1.0f), 0.08f, t);
    }
    b.Normalise(0.8f);
    return b;
}

// Blade slaps twelve times a second over a low drone and a faint turbine whine.
Buffer rotorLoop() {
    Buffer b(kRate, 1.1f);
    Noise n(31);
    for (int i = 0; i < 14; ++i)
        b.AddNoise(static_cast<float>(i) / 12.0f, 0.08f, NoiseBurst{0.9f, 900.0f, 250.0f, pluck(0.025f, 0.003f)}, n);
    Tone drone;
    drone.startHz = drone.endHz = 60.0f;
    drone.amplitude = 0.25f;
    drone.tremoloHz = 12.0f;
    drone.tremoloDepth = 0.8f;
    drone.envelope = sustained(0.0f, 0.0f);
    b.AddTone(0.0f, 1.1f, drone);
    Tone whine = drone;
    whine.startHz = whine.endHz = 1250.0f;
    whine.amplitude = 0.03f;
    whine.tremoloDepth = 0.0f;
    b.AddTone(0.0f, 1.1f, whine);
    b.MakeLoop(0.1f);
    b.Normalise(0.6f);
    return b;
}

// The rotor winding down after a landing: the blade chops spread out and fade, the drone
// drops in pitch; about four seconds, played once.
Buffer rotorWindDown() {
    constexpr float kSeconds = 4.2f;
    Buffer b(kRate, kSeconds);
    Noise n(37);
    float t = 0.0f, interval = 1.0f / 12.0f;
    while (t < kSeconds - 0.2f) {
        const float left = 1.0f - t / kSeconds;
        b.AddNoise(t, 0.08f, NoiseBurst{0.9f * left, 900.0f, 250.0f, pluck(0.025f, 0.003f)}, n);
        t += interval;
        interval *= 1.06f;
    }
    Tone drone;
    drone.startHz = 60.0f;
    drone.endHz = 22.0f;
    drone.amplitude = 0.25f;
    drone.tremoloHz = 6.0f;
    drone.tremoloDepth = 0.6f;
    drone.envelope = sustained(0.0f, kSeconds * 0.8f);
    b.AddTone(0.0f, kSeconds, drone);
    b.Normalise(0.6f);
    return b;
}

// Rubber sliding on tarmac: a wavering whistle around 1 kHz with its scrape of bright
// noise; whole cycles over a second and a crossfaded seam, so it loops.
Buffer tyreSqueal() {
    Buffer b(kRate, 1.1f);
    const float partials[][2] = {{980.0f, 0.5f}, {1310.0f, 0.22f}, {1960.0f, 0.12f}};
    for (const auto& p : partials) {
        Tone t;
        t.wave = Wave::Triangle;
        t.startHz = t.endHz = p[0];
        t.amplitude = p[1];
        t.vibratoHz = 7.0f;
        t.vibratoDepth = 0.025f;
        t.tremoloHz = 13.0f;
        t.tremoloDepth = 0.35f;
        t.envelope = sustained(0.0f, 0.0f);
        b.AddTone(0.0f, 1.1f, t);
    }
    Noise n(53);
    b.AddNoise(0.0f, 1.1f, NoiseBurst{0.35f, 5000.0f, 5000.0f, sustained(0.0f, 0.0f)}, n);
    b.MakeLoop(0.1f);
    b.Normalise(0.6f);
    return b;
}

// Tyres rolling over a rough surface: low rumbling noise with a crunch of small stones;
// the game sets its pitch and level by the ground and the speed.
Buffer groundRumble() {
    Buffer b(kRate, 1.2f);
    Noise n(59);
    b.AddNoise(0.0f, 1.2f, NoiseBurst{1.0f, 180.0f, 180.0f, sustained(0.0f, 0.0f)}, n);
    for (int i = 0; i < 40; ++i)  // grit
        b.AddNoise(n.Range(0.0f, 1.15f), 0.02f, NoiseBurst{0.12f, 2500.0f, 1200.0f, pluck(0.006f, 0.001f)}, n);
    b.MakeLoop(0.2f);
    b.Normalise(0.6f);
    return b;
}

// Air rushing past: band-limited noise that swells and eases.
Buffer windRush() {
    Buffer b(kRate, 2.2f);
    Noise n(61);
    Envelope env = sustained(0.0f, 0.0f);
    b.AddNoise(0.0f, 2.2f, NoiseBurst{0.8f, 900.0f, 900.0f, env}, n);
    b.AddNoise(0.0f, 2.2f, NoiseBurst{-0.5f, 250.0f, 250.0f, env}, n);  // takes the low end out
    auto& s = b.samples();
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.75f + 0.25f * std::sin(kTwoPi * 0.5f * static_cast<float>(i) / static_cast<float>(kRate));
    b.MakeLoop(0.2f);
    b.Normalise(0.5f);
    return b;
}

// A knock of the body against something: a short low thump with a rattle of metal.
Buffer bodyThump() {
    Buffer b(kRate, 0.5f);
    Tone t;
    t.startHz = 110.0f;
    t.endHz = 55.0f;
    t.amplitude = 0.8f;
    t.envelope = pluck(0.07f, 0.002f);
    b.AddTone(0.0f, 0.5f, t);
    Noise n(67);
    b.AddNoise(0.0f, 0.3f, NoiseBurst{0.5f, 3000.0f, 600.0f, pluck(0.04f, 0.001f)}, n);
    t.startHz = t.endHz = 730.0f;
    t.amplitude = 0.12f;
    t.envelope = pluck(0.09f);
    b.AddTone(0.01f, 0.45f, t);
    b.Normalise(0.8f);
    return b;
}

Buffer howl(float scale, float seconds) {
    Buffer b(kRate, seconds);
    Envelope env = sustained(0.25f, 0.7f);
    auto hz = [scale, seconds](float t) {
        float rise = std::min(1.0f, t / 0.5f);
        float fall = std::max(0.0f, (t - (seconds - 0.6f)) / 0.6f);
        float base = 350.0f + 250.0f * rise - 170.0f * fall;
        return scale * base * (1.0f + 0.02f * std::sin(kTwoPi * 5.0f * t));
    };
    b.AddSweep(0.0f, seconds, Wave::Sine, 0.6f, env, hz);
    b.AddSweep(0.0f, seconds, Wave::Sine, 0.15f, env, [&](float t) { return 2.0f * hz(t); });
    Noise n(41);
    b.AddNoise(0.0f, seconds, NoiseBurst{0.05f, 2500.0f, 2500.0f, env}, n);  // breath
    b.Normalise(0.75f);
    return b;
}

Buffer growl() {
    Buffer b(kRate, 0.9f);
    Tone t;
    t.wave = Wave::Saw;
    t.startHz = 95.0f;
    t.endHz = 80.0f;
    t.amplitude = 0.5f;
    t.tremoloHz = 23.0f;
    t.tremoloDepth = 0.7f;
    t.envelope = sustained(0.08f, 0.3f);
    b.AddTone(0.0f, 0.9f, t);
    Noise n(53);
    b.AddNoise(0.0f, 0.9f, NoiseBurst{0.6f, 500.0f, 300.0f, sustained(0.05f, 0.3f)}, n);
    b.Normalise(0.75f);
    return b;
}

// "Baa": a nasal buzz with the sheep's quaver.
Buffer bleat() {
    Buffer b(kRate, 0.75f);
    Tone t;
    t.wave = Wave::Saw;
    t.startHz = 300.0f;
    t.endHz = 260.0f;
    t.amplitude = 0.4f;
    t.vibratoHz = 7.0f;
    t.vibratoDepth = 0.05f;
    t.tremoloHz = 18.0f;
    t.tremoloDepth = 0.5f;
    t.envelope = sustained(0.05f, 0.25f);
    b.AddTone(0.0f, 0.75f, t);
    t.wave = Wave::Sine;
    t.startHz = 900.0f;  // the formant that makes it read as a voice
    t.endHz = 780.0f;
    t.amplitude = 0.25f;
    b.AddTone(0.0f, 0.75f, t);
    b.Normalise(0.7f);
    return b;
}

Buffer birdsong(uint32_t seed) {
    Buffer b(kRate, 1.3f);
    Noise n(seed);
    float at = 0.02f;
    while (at < 1.15f) {
        float length = n.Range(0.05f, 0.1f);
        float low = n.Range(2200.0f, 3000.0f), high = n.Range(3400.0f, 4600.0f);
        bool up = n.Next() > -0.3f;
        b.AddSweep(at, length, Wave::Sine, 0.5f, pluck(length * 0.6f, 0.005f), [=](float t) {
            float f = t / length;
            return up ? low + (high - low) * f : high - (high - low) * f;
        });
        at += length + n.Range(0.03f, 0.14f);
    }
    b.Normalise(0.6f);
    return b;
}

// Surf on the shore: low rolling noise that swells and breaks twice over the loop, each
// break washing out in a hiss. The swells are whole cycles of the loop, so it has no seam.
Buffer seaSurf() {
    const float seconds = 10.0f;
    Buffer b(kRate, seconds);
    Noise n(71);
    Envelope env = sustained(0.0f, 0.0f);
    b.AddNoise(0.0f, seconds, NoiseBurst{1.0f, 350.0f, 350.0f, env}, n);
    Buffer hiss(kRate, seconds);
    hiss.AddNoise(0.0f, seconds, NoiseBurst{0.6f, 2600.0f, 2600.0f, env}, n);
    hiss.AddNoise(0.0f, seconds, NoiseBurst{-0.45f, 700.0f, 700.0f, env}, n);
    auto& s = b.samples();
    const auto& h = hiss.samples();
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        const float phase = std::fmod(t / (seconds / 2.0f), 1.0f);  // two waves a loop
        const float swell = 0.45f + 0.55f * std::pow(std::sin(3.14159265f * phase), 2.0f);
        const float wash = std::exp(-std::fabs(phase - 0.55f) * 7.0f);
        s[i] = s[i] * swell + h[i] * wash;
    }
    b.MakeLoop(0.4f);
    b.Normalise(0.5f);
    return b;
}

// A wood in the daytime: leaves rustling faintly and birds calling from near and far, a
// phrase now and then.
Buffer forestBirds() {
    const float seconds = 9.0f;
    Buffer b(kRate, seconds);
    Noise n(73);
    b.AddNoise(0.0f, seconds, NoiseBurst{0.08f, 1800.0f, 1800.0f, sustained(0.0f, 0.0f)}, n);
    float at = 0.3f;
    while (at < seconds - 1.2f) {
        const float loud = n.Range(0.12f, 0.45f);
        const float low = n.Range(2000.0f, 3200.0f), high = low * n.Range(1.25f, 1.7f);
        const int notes = static_cast<int>(n.Range(2.0f, 6.0f));
        float t = at;
        for (int k = 0; k < notes; ++k) {
            const float length = n.Range(0.05f, 0.12f);
            const bool up = n.Next() > 0.0f;
            b.AddSweep(t, length, Wave::Sine, loud, pluck(length * 0.6f, 0.006f), [=](float x) {
                const float f = x / length;
                return up ? low + (high - low) * f : high - (high - low) * f;
            });
            t += length + n.Range(0.02f, 0.09f);
        }
        at = t + n.Range(0.4f, 1.6f);
    }
    b.MakeLoop(0.3f);
    b.Normalise(0.45f);
    return b;
}

// A village heard from its street: a murmur of voices and work, a hammer knocking, a dog
// barking a couple of times and a cockerel far off.
Buffer villageLife() {
    const float seconds = 12.0f;
    Buffer b(kRate, seconds);
    Noise n(79);
    Envelope env = sustained(0.0f, 0.0f);
    b.AddNoise(0.0f, seconds, NoiseBurst{0.35f, 900.0f, 900.0f, env}, n);
    b.AddNoise(0.0f, seconds, NoiseBurst{-0.3f, 250.0f, 250.0f, env}, n);
    auto& s = b.samples();
    for (size_t i = 0; i < s.size(); ++i) {  // voices come and go
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        s[i] *= 0.6f + 0.4f * std::sin(kTwoPi * t / 3.0f) * std::sin(kTwoPi * t / 4.0f);
    }
    for (float t : {1.0f, 1.55f, 2.1f, 2.65f, 7.2f, 7.75f}) {  // hammer on wood
        Tone knock;
        knock.startHz = 420.0f;
        knock.endHz = 300.0f;
        knock.amplitude = 0.35f;
        knock.envelope = pluck(0.03f, 0.001f);
        b.AddTone(t, 0.15f, knock);
        b.AddNoise(t, 0.05f, NoiseBurst{0.25f, 3000.0f, 1200.0f, pluck(0.01f, 0.001f)}, n);
    }
    for (float t : {4.3f, 4.65f, 10.1f}) {  // a dog
        Tone bark;
        bark.wave = Wave::Saw;
        bark.startHz = 520.0f;
        bark.endHz = 300.0f;
        bark.amplitude = 0.3f;
        bark.envelope = pluck(0.06f, 0.004f);
        b.AddTone(t, 0.2f, bark);
        b.AddNoise(t, 0.15f, NoiseBurst{0.3f, 1600.0f, 700.0f, pluck(0.05f, 0.004f)}, n);
    }
    b.AddSweep(8.6f, 1.1f, Wave::Triangle, 0.12f, sustained(0.05f, 0.3f), [](float t) {  // the cockerel
        return t < 0.25f ? 700.0f + 600.0f * t : (t < 0.7f ? 950.0f : 950.0f - 500.0f * (t - 0.7f));
    });
    b.MakeLoop(0.3f);
    b.Normalise(0.45f);
    return b;
}

// A gear change: the clutch's clack and the lever's clunk.
Buffer gearShift() {
    Buffer b(kRate, 0.18f);
    Noise n(83);
    b.AddNoise(0.0f, 0.05f, NoiseBurst{0.5f, 4000.0f, 1500.0f, pluck(0.012f, 0.001f)}, n);
    Tone clunk;
    clunk.startHz = 180.0f;
    clunk.endHz = 120.0f;
    clunk.amplitude = 0.6f;
    clunk.envelope = pluck(0.035f, 0.002f);
    b.AddTone(0.03f, 0.15f, clunk);
    b.Normalise(0.6f);
    return b;
}

// The menu's theme: a bright G major loop (I V vi IV, twice) with a pentatonic lead.
Buffer menuTheme() {
    Theme t;
    t.bpm = 112.0f;
    t.rootHz = 196.0f;
    t.chords = {0, 7, 9, 5, 0, 7, 9, 5};
    t.minorChords = {false, false, true, false, false, false, true, false};
    t.lead = {4, -1, 3, 2, 3, -1, 5, -1,  4, 3, 2, -1, 1, -1, 2, -1,  2, -1, 3, 4, 5, -1, 4, 3,  2, -1, 1, 0, 1, -1, -1, -1,
              4, -1, 3, 2, 3, -1, 5, 6,  7, -1, 6, 5, 4, -1, 3, -1,  2, 3, 4, -1, 3, 2, 1, -1,  0, -1, 1, 2, 0, -1, -1, -1};
    return RenderTheme(t, kRate);
}

// The garage's theme: a slower A minor groove (i VI III VII) with a square lead.
Buffer garageTheme() {
    Theme t;
    t.bpm = 96.0f;
    t.rootHz = 220.0f;
    t.chords = {0, 8, 3, 10};
    t.minorChords = {true, false, false, false};
    t.scale = {0, 3, 5, 7, 10};
    t.lead = {0, -1, 2, -1, 3, 2, -1, 1,  0, -1, -1, 4, 3, -1, 2, -1,  1, -1, 2, 3, -1, 2, 1, -1,  0, -1, 1, -1, 0, -1, -1, -1};
    t.leadWave = Wave::Square;
    t.padWave = Wave::Triangle;
    t.hatLevel = 0.07f;
    t.noiseSeed = 13;
    return RenderTheme(t, kRate);
}

Buffer crash() {
    Buffer b(kRate, 1.1f);
    Noise n(67);
    b.AddNoise(0.0f, 1.1f, NoiseBurst{1.0f, 6000.0f, 700.0f, pluck(0.18f, 0.002f)}, n);
    Tone thump;
    thump.startHz = 90.0f;
    thump.endHz = 45.0f;
    thump.amplitude = 0.9f;
    thump.envelope = pluck(0.12f, 0.002f);
    b.AddTone(0.0f, 0.5f, thump);
    for (float hz : {433.0f, 1171.0f, 2213.0f, 3170.0f}) {  // bent metal ringing
        Tone ring;
        ring.startHz = ring.endHz = hz;
        ring.amplitude = 0.12f;
        ring.envelope = pluck(0.25f);
        b.AddTone(0.01f, 1.0f, ring);
    }
    b.Normalise(0.85f);
    return b;
}

// A call for help: two rising whistles.
Buffer whistle() {
    Buffer b(kRate, 1.1f);
    for (int i = 0; i < 2; ++i) {
        Tone t;
        t.startHz = 1500.0f;
        t.endHz = i == 0 ? 2300.0f : 2600.0f;
        t.vibratoHz = 6.0f;
        t.vibratoDepth = 0.01f;
        t.amplitude = 0.5f;
        t.envelope = sustained(0.04f, 0.3f);
        b.AddTone(0.05f + i * 0.55f, 0.4f, t);
    }
    Noise n(97);
    b.AddNoise(0.0f, 1.1f, NoiseBurst{0.03f, 3000.0f, 2000.0f, sustained(0.1f, 0.8f)}, n);  // breath
    b.Normalise(0.7f);
    return b;
}

// A speed camera: shutter click, then the flash recharging.
Buffer flash() {
    Buffer b(kRate, 0.6f);
    Noise n(71);
    b.AddNoise(0.0f, 0.02f, NoiseBurst{0.9f, 8000.0f, 5000.0f, pluck(0.004f, 0.0005f)}, n);
    Tone whine;
    whine.startHz = 1500.0f;
    whine.endHz = 4200.0f;
    whine.amplitude = 0.2f;
    whine.envelope = sustained(0.05f, 0.15f);
    b.AddTone(0.05f, 0.5f, whine);
    b.Normalise(0.7f);
    return b;
}

const std::map<std::string, std::function<Buffer()>>& recipes() {
    static const std::map<std::string, std::function<Buffer()>> table = {
        {"sfx/engine", engineLoop},
        {"sfx/siren", sirenTwoTone},
        {"sfx/siren2", sirenWail},
        {"sfx/click", click},
        {"sfx/star", starChime},
        {"sfx/win", winStinger},
        {"sfx/fail", failStinger},
        {"sfx/splash", splash},
        {"sfx/rotor", rotorLoop},
        {"sfx/rotorstop", rotorWindDown},
        {"sfx/howl", [] { return howl(1.0f, 2.2f); }},
        {"sfx/howl2", [] { return howl(1.18f, 1.8f); }},
        {"sfx/howl3", [] { return howl(0.88f, 2.6f); }},
        {"sfx/growl", growl},
        {"sfx/bleat", bleat},
        {"sfx/birdsong", [] { return birdsong(101); }},
        {"sfx/birdsong2", [] { return birdsong(202); }},
        {"sfx/birdsong3", [] { return birdsong(303); }},
        {"sfx/crash", crash},
        {"sfx/whistle", whistle},
        {"sfx/flash", flash},
        {"sfx/squeal", tyreSqueal},
        {"sfx/rumble", groundRumble},
        {"sfx/wind", windRush},
        {"sfx/thump", bodyThump},
        {"sfx/sea", seaSurf},
        {"sfx/forest", forestBirds},
        {"sfx/village", villageLife},
        {"sfx/shift", gearShift},
        {"music/menu", menuTheme},
        {"music/garage", garageTheme},
    };
    return table;
}

std::shared_ptr<AudioClip> loadClip(const std::string& name) {
    std::filesystem::path wav = Resources::PathOf(name, ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(wav, ec))
        if (auto clip = AudioClip::LoadWavFile(wav.string(), name)) return clip;
    if (auto clip = SynthesiseClip(name)) return clip;
    Log::Warning("audio: no clip named \"" + name + "\"");
    return nullptr;
}

}  // namespace

const std::vector<std::string>& SynthesisedClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : recipes()) out.push_back(name);
        return out;
    }();
    return names;
}

std::shared_ptr<AudioClip> SynthesiseClip(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return nullptr;
    Buffer buffer = it->second();
    return std::make_shared<AudioClip>(name, buffer.rate(), 1, std::move(buffer.samples()));
}

void RegisterAudioClipLoader() {
    static const bool registered = [] {
        Resources::RegisterLoader<AudioClip>(loadClip);
        return true;
    }();
    (void)registered;
}

}  // namespace talon
