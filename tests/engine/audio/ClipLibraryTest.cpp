/*
 * Checks the built-in sounds by measuring their samples: length, peak, repeatability, the spectrum
 * of the engine loop and the join of looped clips. The remaining tests cover WAV parsing and
 * loading by name through Resources, where a WAV under the assets root takes precedence over
 * synthesis. WAV input is assembled in memory by wavBytes. Loading through Resources needs
 * RegisterAudioClipLoader first, and the assets root is shared state that a test must put back.
 */
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Resources.h"

namespace talon {
namespace {

// A minimal 16-bit PCM WAV file.
std::vector<uint8_t> wavBytes(int rate, int channels, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first; shifting the value gives that order on any host, so
    // 0x1234 goes out as 34 12.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    // Copies exactly four characters and no terminating zero, so each tag must be at least four
    // characters long.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk with
    // its header, 8 for the data header, then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, for example 11025 * 2 * 2 = 44100 for the stereo clip below. The next
    // field is the size of one frame across all channels.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

// A sound that the game loops belongs in this list, or its join goes unchecked.
const char* kLoops[] = {"sfx/engine", "sfx/siren", "sfx/siren2", "sfx/rotor",  "sfx/squeal",
                        "sfx/rumble", "sfx/wind",   "sfx/sea",    "sfx/forest", "sfx/village"};

TEST(ClipLibraryTest, EverySoundTheGameNamesIsSynthesisedAudibleAndInRange) {
    for (const char* name : {"sfx/engine", "sfx/siren", "sfx/click", "sfx/star", "sfx/win", "sfx/fail", "sfx/splash",
                             "sfx/rotor", "sfx/howl", "sfx/growl", "sfx/bleat", "sfx/birdsong", "sfx/crash", "sfx/flash",
                             "sfx/squeal", "sfx/rumble", "sfx/wind", "sfx/thump", "sfx/shift"}) {
        SCOPED_TRACE(name);
        auto clip = SynthesiseClip(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 3.0f);
        float peak = 0.0f;
        for (float s : clip->data()) {
            // Needed before the peak is updated: std::max(peak, NaN) returns peak, so a NaN sample
            // would otherwise slip through unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.9f);
    }
    EXPECT_EQ(SynthesiseClip("sfx/nothing"), nullptr);
}

TEST(ClipLibraryTest, SynthesisIsTheSameEveryTime) {
    for (const std::string& name : SynthesisedClipNames()) {
        SCOPED_TRACE(name);
        // The comparison is exact, sample by sample, so any randomness used in synthesis has to
        // restart from the same state on every call.
        EXPECT_EQ(SynthesiseClip(name)->data(), SynthesiseClip(name)->data());
    }
}

// The engine loop is played up to eight times its own pitch at a revving engine's redline
// (7000 rpm over a 900 rpm clip); whatever it holds above the mixer's Nyquist frequency
// over eight folds back and buzzes. It must hold next to nothing there, and still have the
// pulse's overtones below.
TEST(ClipLibraryTest, TheEngineLoopHoldsNothingThatWouldFoldBackAtARedlinePitch) {
    auto clip = SynthesiseClip("sfx/engine");
    ASSERT_TRUE(clip);
    const auto& d = clip->data();
    const float rate = static_cast<float>(clip->frequency());
    // Gives the power at a single frequency from a two-value recurrence over all samples. Dividing
    // by the squared length makes it independent of the loop's duration. Doubles are used because
    // the test compares powers a million times apart.
    auto power = [&](float hz) {  // Goertzel over the whole loop
        const double k = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / rate);
        double s1 = 0.0, s2 = 0.0;
        for (float x : d) {
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return (s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(d.size() * d.size());
    };
    const double fundamental = power(40.0f);
    ASSERT_GT(fundamental, 0.0);
    EXPECT_GT(power(400.0f), fundamental * 1e-3) << "a pulse, not a hum";
    double above = 0.0;
    // On the loop's 40 Hz partials from the lowest that would fold back upwards.
    for (float hz = 40.0f * std::ceil(rate / 2.0f / 8.0f / 40.0f); hz < rate / 2.0f; hz += 40.0f) above = std::max(above, power(hz));
    // A millionth of the power is a thousandth of the amplitude, or 60 dB down.
    EXPECT_LT(above, fundamental * 1e-6) << "partials that fold back at eight times the pitch";
}

// A looped sound must not click where its end meets its start: the jump there is no
// larger than the biggest step between neighbouring samples inside the clip.
TEST(ClipLibraryTest, LoopedSoundsJoinUpWithoutAStep) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        auto clip = SynthesiseClip(name);
        const auto& d = clip->data();
        float largestStep = 0.0f;
        for (size_t i = 1; i < d.size(); ++i) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
        EXPECT_LE(std::fabs(d.front() - d.back()), largestStep * 1.01f);
    }
}

TEST(ClipLibraryTest, ResourcesLoadClipsByNameOnce) {
    RegisterAudioClipLoader();
    auto a = Resources::Load<AudioClip>("sfx/star");
    ASSERT_TRUE(a);
    // Comparing the pointers shows that the second load returns the same clip object, not an equal
    // copy.
    EXPECT_EQ(a, Resources::Load<AudioClip>("sfx/star"));
    EXPECT_EQ(Resources::Load<AudioClip>("sfx/unknown"), nullptr);
}

TEST(ClipLibraryTest, WavDataReadsBackAsFloatSamples) {
    // Two stereo frames, (16384, -16384) and (0, 32767). The count from samples() is in frames,
    // hence 2 and not 4. Full scale is about 32768, so 16384 reads back as 0.5.
    auto bytes = wavBytes(11025, 2, {16384, -16384, 0, 32767});
    auto clip = AudioClip::FromWav(bytes.data(), bytes.size(), "two frames");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_NEAR(clip->Sample(0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(0, 1), -0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(1, 1), 1.0f, 1e-3f);
}

TEST(ClipLibraryTest, BytesThatAreNotAWavGiveNoClip) {
    // Cut to 30 bytes, this file ends inside the fmt chunk's body, which spans bytes 20 to 35: the
    // tags look right and then the data runs out.
    auto good = wavBytes(8000, 1, {1, 2, 3, 4});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v'}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the empty case data() may be null with a size of 0, so the parser has to check the
        // size before it reads.
        EXPECT_EQ(AudioClip::FromWav(c.bytes.data(), c.bytes.size(), c.name), nullptr);
    }
}

TEST(ClipLibraryTest, AWavFileOfTheSameNameReplacesTheSynthesisedSound) {
    auto original = Resources::AssetsRoot();
    // The process id keeps test runs going on at the same time out of each other's directory.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("kestrel-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "resources" / "sfx");
    auto bytes = wavBytes(8000, 1, {1000, 2000, 3000});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the clip is loaded.
    std::ofstream(root / "resources" / "sfx" / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    RegisterAudioClipLoader();
    Resources::SetAssetsRoot(root);
    auto clip = Resources::Load<AudioClip>("sfx/click");
    // The root is restored and the directory removed before the first ASSERT, since a failing
    // ASSERT leaves the test at once and would skip the clean-up.
    Resources::SetAssetsRoot(original);
    std::filesystem::remove_all(root);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 3);
}

}  // namespace
}  // namespace talon
