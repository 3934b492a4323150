/*
 * Tests AudioMixer on its own, with no engine or device, by comparing mixed samples with values
 * worked out by hand or with the output of another mixer. The play helper creates a voice, sets
 * its parameters and starts it; render mixes the next stretch of frames, each call going on where
 * the last one stopped. Clips from makeClip are mono functions of the frame index, so with a ramp
 * the sample value tells which clip frame was read. Positions are in seconds of the clip, and so
 * depend on its own rate.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace talon {
namespace {

constexpr int kMixRate = 1000;  // small numbers keep the expected samples readable

std::shared_ptr<AudioClip> makeClip(int frames, std::function<float(int)> value, int rate = kMixRate) {
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = value(i);
    return std::make_shared<AudioClip>("test", rate, 1, std::move(data));
}

std::vector<float> render(AudioMixer& mixer, int frames) {
    // Two floats per frame, left then right, even when the clip is mono.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

AudioMixer::VoiceId play(AudioMixer& mixer, std::shared_ptr<AudioClip> clip, VoiceParams params = {}) {
    auto voice = mixer.CreateVoice();
    // Set before Play so that the very first mixed frame already has the right pitch, gain and
    // loop setting.
    mixer.SetParams(voice, params);
    mixer.Play(voice, std::move(clip));
    return voice;
}

TEST(MixerTest, TwoVoicesSumToWhatEachGivesAlone) {
    auto low = makeClip(400, [](int i) { return 0.3f * std::sin(i * 0.05f); });
    auto high = makeClip(400, [](int i) { return 0.2f * std::sin(i * 0.31f); });
    VoiceParams half;
    half.volume = 0.5f;
    std::vector<float> alone[2];
    for (int which = 0; which < 2; ++which) {
        // A fresh mixer for each voice, so that nothing of the first can leak into the second. The
        // sum stays within 0.3 + 0.5 * 0.2 = 0.4, well below the clamp, which would spoil the
        // comparison.
        AudioMixer mixer(kMixRate);
        play(mixer, which == 0 ? low : high, which == 0 ? VoiceParams{} : half);
        alone[which] = render(mixer, 300);
    }
    AudioMixer mixer(kMixRate);
    play(mixer, low);
    play(mixer, high, half);
    std::vector<float> both = render(mixer, 300);
    for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], alone[0][i] + alone[1][i], 1e-6f) << "sample " << i;
    // Guards against a pass on silence. Index 20 is the left sample of frame 10, where the sine of
    // 3.1 is small but not zero.
    EXPECT_NE(alone[1][20], 0.0f);
}

TEST(MixerTest, PitchAndClipRateSetHowFastTheClipIsRead) {
    // A ramp clip: the value read back tells exactly which point of the clip was played.
    struct Case {
        const char* name;
        float pitch;
        int clipRate;
        // This is pitch * clipRate / kMixRate: a 500 Hz clip at normal pitch gives 0.5.
        float step;  // clip frames per output frame
    } cases[] = {
        {"normal", 1.0f, kMixRate, 1.0f},
        {"an octave up", 2.0f, kMixRate, 2.0f},
        {"an octave down (interpolated)", 0.5f, kMixRate, 0.5f},
        {"clip at half the output rate", 1.0f, kMixRate / 2, 0.5f},
        {"held still", 0.0f, kMixRate, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer(kMixRate);
        auto clip = makeClip(1000, [](int i) { return static_cast<float>(i) / 1000.0f; }, c.clipRate);
        VoiceParams p;
        p.pitch = c.pitch;
        auto voice = play(mixer, clip, p);
        auto out = render(mixer, 200);
        for (int i : {0, 1, 7, 199}) {
            // Half steps fall between clip frames: at step 0.5, output frame 7 reads position 3.5
            // and must give 0.0035, midway between 0.003 and 0.004.
            float expected = c.step * static_cast<float>(i) / 1000.0f;
            EXPECT_NEAR(out[static_cast<size_t>(2 * i)], expected, 1e-5f) << "frame " << i;
            EXPECT_NEAR(out[static_cast<size_t>(2 * i + 1)], expected, 1e-5f) << "frame " << i;
        }
        // Clip frames read, divided by the clip's own rate. An octave up gives 400 / 1000 = 0.4 s;
        // the 500 Hz clip gives 100 / 500 = 0.2 s.
        EXPECT_NEAR(mixer.Position(voice), c.step * 200.0f / static_cast<float>(c.clipRate), 1e-5f);
    }
}

TEST(MixerTest, AOneOffClipStopsAtItsEndAndALoopWrapsAround) {
    // The + 1 keeps every clip sample above zero, so silence after the end cannot be mistaken for
    // the clip's first frame.
    auto clip = makeClip(100, [](int i) { return 0.001f * static_cast<float>(i + 1); });
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        AudioMixer mixer(kMixRate);
        VoiceParams p;
        p.loop = loop;
        auto voice = play(mixer, clip, p);
        auto out = render(mixer, 150);
        EXPECT_EQ(mixer.IsPlaying(voice), loop);
        EXPECT_NEAR(out[2 * 99], 0.1f, 1e-6f);
        // Output frame 120 is clip frame 20 of the second pass, with the value 0.001 * 21.
        EXPECT_NEAR(out[2 * 120], loop ? 0.021f : 0.0f, 1e-6f);
        // The loop has gone 150 - 100 = 50 frames into its second pass; a finished one-off reports
        // position 0.
        EXPECT_NEAR(mixer.Position(voice), loop ? 0.05f : 0.0f, 1e-6f);
    }
}

TEST(MixerTest, ListenerPauseSilencesEverythingAndEachVoiceResumesWhereItWas) {
    auto clip = makeClip(1000, [](int i) { return static_cast<float>(i) / 1000.0f; });
    AudioMixer reference(kMixRate);
    play(reference, clip);
    auto uninterrupted = render(reference, 200);

    AudioMixer mixer(kMixRate);
    auto voice = play(mixer, clip);
    auto first = render(mixer, 100);
    mixer.SetListenerPaused(true);
    auto paused = render(mixer, 500);
    for (float s : paused) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Position(voice), 0.1f, 1e-6f);
    mixer.SetListenerPaused(false);
    auto resumed = render(mixer, 100);
    // The 100 frames before the pause fill 200 floats, so index 200 of the reference is where the
    // resumed sound must go on. Equality is exact: the pause may not shift the position even by a
    // fraction.
    for (size_t i = 0; i < resumed.size(); ++i) ASSERT_EQ(resumed[i], uninterrupted[200 + i]) << "sample " << i;
}

TEST(MixerTest, AVoiceMarkedSoCanBeHeardThroughTheListenerPause) {
    AudioMixer mixer(kMixRate);
    VoiceParams p;
    p.ignoreListenerPause = true;
    play(mixer, makeClip(100, [](int) { return 0.5f; }), p);
    mixer.SetListenerPaused(true);
    EXPECT_EQ(render(mixer, 10)[4], 0.5f);
}

TEST(MixerTest, StereoClipsKeepTheirSidesAndGainsApplyPerSide) {
    // Three frames, each with 0.2 on the left and -0.4 on the right. The left gain halves only the
    // left side, to 0.1.
    std::vector<float> data = {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f};
    auto clip = std::make_shared<AudioClip>("stereo", kMixRate, 2, data);
    AudioMixer mixer(kMixRate);
    VoiceParams p;
    p.gainLeft = 0.5f;
    p.gainRight = 1.0f;
    play(mixer, clip, p);
    auto out = render(mixer, 2);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f);
    EXPECT_NEAR(out[1], -0.4f, 1e-6f);
}

TEST(MixerTest, LoudMixesAreClampedRatherThanWrapped) {
    AudioMixer mixer(kMixRate);
    // The three voices add up to 1.8, which has to come out as full scale.
    for (int i = 0; i < 3; ++i) play(mixer, makeClip(10, [](int) { return 0.6f; }));
    EXPECT_EQ(render(mixer, 1)[0], 1.0f);
}

TEST(MixerTest, OneShotsGoAwayWhenTheyEnd) {
    AudioMixer mixer(kMixRate);
    mixer.PlayOneShot(makeClip(50, [](int) { return 0.1f; }), VoiceParams{});
    EXPECT_EQ(mixer.playingVoiceCount(), 1);
    // Ten frames past the clip's end. The test holds no voice id here, so the count is what shows
    // that the mixer let the voice go by itself.
    render(mixer, 60);
    EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST(MixerTest, AdvancingWithoutSoundEndsClipsAsMixingWould) {
    AudioMixer mixer(kMixRate);
    VoiceParams p;
    p.pitch = 2.0f;
    auto voice = play(mixer, makeClip(100, [](int) { return 0.1f; }), p);
    // At pitch 2 these 30 output frames use 60 clip frames, or 0.06 s. The next 30 would reach
    // frame 120, beyond the 100 in the clip, so the voice ends.
    mixer.Advance(30);
    EXPECT_NEAR(mixer.Position(voice), 0.06f, 1e-6f);
    mixer.Advance(30);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
}  // namespace talon
