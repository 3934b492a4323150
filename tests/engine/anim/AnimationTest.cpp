/*
 * Checks how animation tracks turn a time into an offset and how a playing clip lays those offsets
 * over a part's rest pose. Small builders make tracks and clips, which go through AddClip before
 * Play or CrossFade can name them. Engine frames then move the clip's time and fade weight on, and
 * the tests read the result from the part's transform. Most tests share a two-object model that is
 * built afresh each time, while the last one loads its clips from JSON instead.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace talon {
namespace {

// The phase is a fraction of the period, not seconds: with a period of 2, a phase of 0.25 starts
// the swing where it would be at 0.5 s. The default path names the fixture's child part.
AnimTrack track(AnimTrackKind kind, AnimAxis axis, float amplitude, float period, float phase = 0.0f,
                std::string path = "Body") {
    AnimTrack t;
    t.path = std::move(path);
    t.kind = kind;
    t.axis = axis;
    t.amplitude = amplitude;
    t.period = period;
    t.phase = phase;
    return t;
}

// The clip length is separate from the periods of its tracks. With the default length of 1, a
// track of period 1 ends a loop where it began.
AnimationClip clipOf(std::string name, std::vector<AnimTrack> tracks, WrapMode wrap = WrapMode::Loop, float length = 1.0f) {
    AnimationClip c;
    c.name = std::move(name);
    c.tracks = std::move(tracks);
    c.wrapMode = wrap;
    c.length = length;
    return c;
}

// Swing and Bob follow a sine, so 30 over a period of 2 peaks at 0.5 s and reaches -30 at 1.5 s.
// Turn grows evenly: 360 * 1 / 4 = 90. Tilt and Shift ramp up over their period and then hold: 40
// * 0.25 / 0.5 = 20, and still 40 at 3 s.
TEST(AnimTrackTest, EachKindOfTrackGivesItsValueAtATime) {
    struct Case {
        const char* name;
        AnimTrack track;
        float time, expected;
    } cases[] = {
        {"swing at rest", track(AnimTrackKind::Swing, AnimAxis::X, 30, 2), 0.0f, 0.0f},
        {"swing, quarter period", track(AnimTrackKind::Swing, AnimAxis::X, 30, 2), 0.5f, 30.0f},
        {"swing, three quarters", track(AnimTrackKind::Swing, AnimAxis::X, 30, 2), 1.5f, -30.0f},
        {"swing a quarter ahead", track(AnimTrackKind::Swing, AnimAxis::X, 30, 2, 0.25f), 0.0f, 30.0f},
        {"bob, quarter period", track(AnimTrackKind::Bob, AnimAxis::Y, 0.2f, 1), 0.25f, 0.2f},
        {"turn, a quarter of the way", track(AnimTrackKind::Turn, AnimAxis::Y, 360, 4), 1.0f, 90.0f},
        {"tilt halfway through its ramp", track(AnimTrackKind::Tilt, AnimAxis::Z, 40, 0.5f), 0.25f, 20.0f},
        {"tilt holds after its ramp", track(AnimTrackKind::Tilt, AnimAxis::Z, 40, 0.5f), 3.0f, 40.0f},
        {"shift with no ramp is there at once", track(AnimTrackKind::Shift, AnimAxis::Y, -1, 0), 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.track.Evaluate(c.time), c.expected, 1e-4f);
    }
}

// A small model: "Wolf" with a "Body" part at (0, 1, 0) and an Animation on the root.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        GameObject* root = GameObject::Create("Wolf");
        body = GameObject::Create("Body", root->transform())->transform();
        // A rest height other than zero shows whether a track adds to the position or replaces it.
        body->setLocalPosition(Vector3(0, 1, 0));
        anim = root->AddComponent<Animation>();
    }
    void TearDown() override { Engine::Get().Reset(); }

    void frame(float dt) { Engine::Get().Frame(dt); }
    Vector3 bodyAngles() const {
        Vector3 e = EulerAngles(body->localRotation());
        // Without this an angle slightly below zero could read as nearly 360 and miss a comparison
        // with 0; 330 becomes -30.
        for (int i = 0; i < 3; ++i) e[i] = DeltaAngle(0.0f, e[i]);  // read back in (-180, 180]
        return e;
    }

    Transform* body = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, APlayingClipPosesThePartAtTheClipsTime) {
    // Both tracks drive the same part. At 0.25 s each sine is at its peak, giving 30 degrees and a
    // height of 1 + 0.5; at 0.5 s both are back at zero, which leaves the rest pose.
    anim->AddClip(clipOf("walk", {track(AnimTrackKind::Swing, AnimAxis::Z, 30, 1), track(AnimTrackKind::Bob, AnimAxis::Y, 0.5f, 1)}));
    ASSERT_TRUE(anim->Play("walk"));
    frame(0.25f);
    EXPECT_NEAR(bodyAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 1.5f, 1e-5f);
    frame(0.25f);
    EXPECT_NEAR(bodyAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
    EXPECT_FALSE(anim->Play("nonexistent"));
}

TEST_F(AnimationTest, SpeedAndAStartTimeSetBeforePlay) {
    anim->AddClip(clipOf("idle1", {track(AnimTrackKind::Turn, AnimAxis::Y, 360, 4)}));
    // Play keeps a time already set on the state rather than rewinding it. At 90 degrees a second,
    // 1 s gives 90 degrees; a frame of 0.25 s at double speed adds 0.5 s, giving 1.5 s and 135
    // degrees.
    anim->state("idle1")->time = 1.0f;  // a quarter turn in
    anim->state("idle1")->speed = 2.0f;
    anim->Play("idle1");
    EXPECT_NEAR(bodyAngles().y, 90.0f, 1e-3f);  // posed at once, before any frame
    frame(0.25f);
    EXPECT_NEAR(anim->state("idle1")->time, 1.5f, 1e-6f);
    EXPECT_NEAR(bodyAngles().y, 135.0f, 1e-3f);
}

TEST_F(AnimationTest, CrossFadeBlendsBothClipsHalfwayAtItsMidpointThenDropsTheOld) {
    // A period of 0 puts each tilt at its full angle at once, so the blended pose depends on the
    // weights alone. Separate axes let each clip's share be read by itself: half of 40 about X,
    // half of 20 about Y.
    anim->AddClip(clipOf("idle", {track(AnimTrackKind::Tilt, AnimAxis::X, 40, 0)}));
    anim->AddClip(clipOf("run", {track(AnimTrackKind::Tilt, AnimAxis::Y, 20, 0)}));
    anim->Play("idle");
    frame(0.1f);
    anim->CrossFade("run", 1.0f);
    frame(0.25f);
    frame(0.25f);
    EXPECT_NEAR(anim->state("idle")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(anim->state("run")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(bodyAngles().x, 20.0f, 1e-2f);
    EXPECT_NEAR(bodyAngles().y, 10.0f, 1e-2f);
    // These frames bring the fade to 1.1 s, past its length of 1 s, so the old clip stops and its
    // tilt about X is gone.
    frame(0.3f);
    frame(0.3f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_NEAR(bodyAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(bodyAngles().y, 20.0f, 1e-3f);
}

TEST_F(AnimationTest, EverythingFreezesAtTimeScaleZero) {
    anim->AddClip(clipOf("idle", {track(AnimTrackKind::Tilt, AnimAxis::X, 40, 0)}));
    anim->AddClip(clipOf("walk", {track(AnimTrackKind::Swing, AnimAxis::Z, 30, 1)}));
    anim->Play("idle");
    anim->CrossFade("walk", 1.0f);
    frame(0.1f);
    Quaternion before = body->localRotation();
    float walkTime = anim->state("walk")->time;
    Time::timeScale = 0.0f;
    // Half a second of frames passes unscaled. A fade that ignored the time scale would go from
    // 0.1 to about 0.6.
    for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
    EXPECT_EQ(anim->state("walk")->time, walkTime);
    EXPECT_NEAR(anim->state("walk")->weight, 0.1f, 1e-6f);
    EXPECT_NEAR(Angle(body->localRotation(), before), 0.0f, 1e-3f);
    Time::timeScale = 1.0f;
    // The fade goes on from where it stood, 0.1 + 0.1, with no catching up for the frozen frames.
    frame(0.1f);
    EXPECT_NEAR(anim->state("walk")->weight, 0.2f, 1e-6f);
}

TEST_F(AnimationTest, AOnceClipStopsAtItsEndAndAClampedOneHoldsItsLastPose) {
    for (WrapMode wrap : {WrapMode::Once, WrapMode::ClampForever}) {
        SCOPED_TRACE(wrap == WrapMode::Once ? "once" : "clamp forever");
        // Both rounds use the same clip name, so the earlier clip is removed before the next is
        // added.
        anim->clips.clear();
        anim->AddClip(clipOf("death", {track(AnimTrackKind::Tilt, AnimAxis::Z, 90, 0.5f)}, wrap, 0.5f));
        anim->state("death")->speed = 2.0f;  // "played at double speed"
        anim->Play("death");
        // At double speed this is 0.25 s of clip time, half of the ramp, hence 45 degrees.
        frame(0.125f);
        EXPECT_NEAR(bodyAngles().z, 45.0f, 1e-2f);
        // Clip time would now be 0.75 s, past the end at 0.5 s. Once stops and gives the part back
        // its rest pose; ClampForever keeps 90 degrees and still counts as playing.
        frame(0.25f);
        bool clamped = wrap == WrapMode::ClampForever;
        EXPECT_EQ(anim->isPlaying(), clamped);
        EXPECT_NEAR(bodyAngles().z, clamped ? 90.0f : 0.0f, 1e-2f);
        anim->Stop();
    }
}

// Game code that moves a part between frames sets a new rest pose; the clip's offset is laid
// over it rather than dragging the part back.
TEST_F(AnimationTest, APartMovedBySomeoneElseKeepsItsNewPlaceUnderTheOffset) {
    anim->AddClip(clipOf("hop", {track(AnimTrackKind::Shift, AnimAxis::Y, 0.5f, 0)}));
    anim->Play("hop");
    frame(0.1f);
    EXPECT_EQ(body->localPosition(), Vector3(0, 1.5f, 0));
    // The new rest height is 0, so the shift gives 0.5. Stop then takes off only the offset and
    // leaves (5, 0, 0), not the height of 1 from SetUp.
    body->setLocalPosition(Vector3(5, 0, 0));
    frame(0.1f);
    EXPECT_EQ(body->localPosition(), Vector3(5, 0.5f, 0));
    anim->Stop();
    EXPECT_EQ(body->localPosition(), Vector3(5, 0, 0));
}

TEST_F(AnimationTest, ClipsComeFromSceneDataAndTheDefaultPlaysWhenEnabled) {
    GameObject* bird = GameObject::Create("Bird");
    GameObject::Create("Wing", bird->transform());
    // Inactive while its fields are filled in, so that the default clip starts on activation, when
    // the clip list is already there.
    bird->SetActive(false);
    auto* a = bird->AddComponent<Animation>();
    SceneLoader::ApplyFields(*a, Json::parse(R"({
        "clip": "flap",
        "clips": [{"name": "flap", "length": 0.4, "wrap": "loop",
                   "tracks": [{"path": "Wing", "kind": "swing", "axis": "z", "amplitude": 50, "period": 0.4}]},
                  {"name": "fall", "wrap": "once", "tracks": [{"kind": "tilt", "axis": "x", "amplitude": 90}]}]
    })"), nullptr, "test");
    ASSERT_EQ(a->clips.size(), 2u);
    EXPECT_EQ(a->clips[0].tracks[0].kind, AnimTrackKind::Swing);
    EXPECT_EQ(a->clips[0].tracks[0].axis, AnimAxis::Z);
    EXPECT_EQ(a->clips[1].wrapMode, WrapMode::Once);
    EXPECT_FALSE(a->isPlaying());
    bird->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("flap"));
    // Reading the field through the registry gives the kinds and wrap modes as the words used in
    // scene data, not as enum numbers.
    Json written = a->type()->field("clips")->get(*a);
    EXPECT_EQ(written[0]["tracks"][0]["kind"], "swing");
    EXPECT_EQ(written[1]["wrap"], "once");
}

}  // namespace
}  // namespace talon
