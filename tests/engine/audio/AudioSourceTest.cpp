/*
 * Drives AudioSource components through the real engine and an audio system whose null device
 * gives up samples when a test asks for them. The fixture installs the system and a listener,
 * makeSource builds a source, and a test then calls Play, pulls frames with render and reads back
 * samples or times. Field changes and listener movement reach the mixer in Engine::Frame, while
 * Play, setTime, listener pause and listener volume already show in the next render. Engine and
 * listener settings are global, so both are reset around each test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"

namespace talon {
namespace {

// One frame lasts a millisecond, so rendered frame counts can be read directly as clip times.
constexpr int kRate = 1000;

// With every sample equal, an output sample shows the gain applied to it, whichever point of the
// clip is being read.
std::shared_ptr<AudioClip> constantClip(float value, int frames) {
    return std::make_shared<AudioClip>("constant", kRate, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // Pause and volume belong to the listener class, not to an object, and need a reset of
        // their own: a volume of 0.5 left behind would halve the samples of the next test.
        AudioListener::ResetGlobals();
        audio = &AudioSystem::Install(AudioSystem::Output::Null, kRate);
        GameObject* ears = GameObject::Create("Main Camera");
        ears->AddComponent<AudioListener>();
    }
    void TearDown() override {
        Engine::Get().Reset();
        AudioListener::ResetGlobals();
    }

    AudioSource* makeSource(std::shared_ptr<AudioClip> clip, Vector3 position = Vector3(0.0f)) {
        GameObject* go = GameObject::Create("sound");
        go->transform()->setPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        // Turned off so that a source sounds only after an explicit Play; the clip is assigned
        // after the component already exists.
        source->playOnAwake = false;
        source->clip = std::move(clip);
        return source;
    }
    // Samples come interleaved, left at 2 * i and right at 2 * i + 1. Each call also moves playing
    // sources on by that many frames.
    std::vector<float> render(int frames) { return audio->nullDevice()->Render(frames); }

    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndStopRewinds) {
    AudioSource* s = makeSource(constantClip(0.25f, 2000));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(render(10)[0], 0.25f);
    // Together with the 10 frames above this makes 500, which is 0.5 s at 1000 frames a second.
    render(490);
    EXPECT_NEAR(s->time(), 0.5f, 1e-6f);
    s->Play();  // again while playing: from the start
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(render(10)[0], 0.0f);
}

// Carrying the music position between scenes: set the time while stopped, then play.
TEST_F(AudioSourceTest, ATimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource* s = makeSource(constantClip(0.25f, 2000));
    s->setTime(1.25f);
    EXPECT_NEAR(s->time(), 1.25f, 1e-6f);
    s->Play();
    render(100);
    EXPECT_NEAR(s->time(), 1.35f, 1e-5f);
    s->setTime(0.5f);  // while playing: a jump
    EXPECT_NEAR(s->time(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, APausedSourceKeepsItsPlaceAndResumesFromIt) {
    AudioSource* s = makeSource(constantClip(0.25f, 2000));
    s->Play();
    render(300);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // The 100 frames rendered during the pause must not count: the time stays at the 300 frames
    // played before it.
    EXPECT_EQ(render(100)[0], 0.0f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-6f);
    s->UnPause();
    render(100);
    EXPECT_NEAR(s->time(), 0.4f, 1e-6f);
}

TEST_F(AudioSourceTest, APitchSetByGameCodeReachesTheMixerWithTheFrame) {
    AudioSource* s = makeSource(constantClip(0.25f, 5000));
    s->loop = true;
    s->Play();
    s->pitch = 2.0f;
    // Play ran while the pitch was still 1, so it is this frame that hands the new value to the
    // mixer. The 100 output frames then read 200 clip frames, or 0.2 s.
    Engine::Get().Frame(1.0f / 60.0f);
    render(100);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
}

TEST_F(AudioSourceTest, ListenerPauseSilencesSourcesButTheyStillCountAsPlaying) {
    AudioSource* s = makeSource(constantClip(0.25f, 2000));
    s->Play();
    AudioListener::setPause(true);
    auto out = render(50);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::setPause(false);
    EXPECT_EQ(render(1)[0], 0.25f);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesTheWholeMix) {
    makeSource(constantClip(0.5f, 100))->Play();
    AudioListener::setVolume(0.5f);
    EXPECT_EQ(render(1)[0], 0.25f);
}

TEST_F(AudioSourceTest, PlacedSoundsFadeWithDistanceAndLeanToTheirSide) {
    AudioSource* s = makeSource(constantClip(0.5f, 4000), Vector3(4, 0, 0));
    s->spatialBlend = 1.0f;
    s->minDistance = 2.0f;
    s->Play();
    auto out = render(1);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);   // left ear faces away
    EXPECT_NEAR(out[1], 0.25f, 1e-6f);  // 0.5 x min/d
    // The listener turns round (now facing -z, its right is -x): the sides swap next frame.
    GameObject::Find("Main Camera")->transform()->setEulerAngles(Vector3(0, 180, 0));
    Engine::Get().Frame(1.0f / 60.0f);
    out = render(1);
    EXPECT_NEAR(out[0], 0.25f, 1e-5f);
    EXPECT_NEAR(out[1], 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, SceneDataNamesTheClipAndPlayOnAwakeStartsIt) {
    GameObject* go = GameObject::Create("siren");
    // An inactive object holds back its hooks, so the scene fields are in place before the source
    // decides whether to play on awake. The data leaves playOnAwake out, which means its default
    // has to be true.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    SceneLoader::ApplyFields(*s, Json::parse(R"({"clip": "sfx/siren", "volume": 0.47, "loop": true, "pitch": 1.5})"),
                             nullptr, "test");
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name(), "sfx/siren");
    EXPECT_FLOAT_EQ(s->volume, 0.47f);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    const FieldInfo* clipField = s->type()->field("clip");
    ASSERT_TRUE(clipField);
    // Reading the field gives the clip's name back, the same form in which scene data supplied it.
    EXPECT_EQ(clipField->get(*s), Json("sfx/siren"));
    go->SetActive(false);  // switching the object off stops its sound
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, HeadlessRunsKeepTimeSoClipsStillEnd) {
    // Installing again replaces the fixture's system, so the audio pointer has to be taken anew.
    // In this mode Frame itself moves playback on, with no render call.
    audio = &AudioSystem::Install(AudioSystem::Output::NullKeepingTime, kRate);
    AudioSource* s = makeSource(constantClip(0.25f, 500));  // half a second
    s->Play();
    // 29 frames of 1/60 s make 0.483 s, just short of the half-second clip; the two further frames
    // below bring it to 0.517 s, past the end.
    for (int i = 0; i < 29; ++i) Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(s->isPlaying());
}

// The rule that lets heard-only work rest: only a headless run's output goes unheard; a null
// device a test renders is listened to, and with no audio system at all everything runs.
TEST_F(AudioSourceTest, NobodyListensOnlyToTheOutputOfAHeadlessRun) {
    EXPECT_FALSE(AudioSystem::NobodyListens()) << "a null device a test renders";
    audio = &AudioSystem::Install(AudioSystem::Output::NullKeepingTime, kRate);
    EXPECT_TRUE(AudioSystem::NobodyListens());
    Engine::Get().RemoveSystem(audio);
    audio = nullptr;
    EXPECT_FALSE(AudioSystem::NobodyListens()) << "no audio system";
}

TEST_F(AudioSourceTest, ASourceOutlivingItsAudioSystemStartsAfreshInTheNextOne) {
    AudioSource* s = makeSource(constantClip(0.25f, 2000));
    s->Play();
    // The voice that was playing belonged to the replaced system. The source has to notice this,
    // report that it is not playing, and obtain a new voice on the next Play.
    audio = &AudioSystem::Install(AudioSystem::Output::Null, kRate);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_EQ(render(1)[0], 0.25f);
}

}  // namespace
}  // namespace talon
