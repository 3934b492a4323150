// Decorative animators: rates and axes, the sway's centre, the bobbing along world z,
// texture scrolls with frame skipping and wrapping, billboards and switches; everything
// stands still at time scale 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Billboards.h"
#include "game/world/PlaySound.h"
#include "game/world/Rotators.h"
#include "game/world/TextureAnimators.h"

using namespace talon;

namespace {

// Runs small scene animators through the engine's frame loop and checks transforms, texture
// offsets and active states after a counted number of frames. Expected values come from the frame
// count times this 1/60 s step, so 60 frames stand for one second of game time. The first frame
// after an object is made runs its Start, so the tests that measure a rate take their reference
// reading after Frames(1). The fixture resets the engine around each test because the objects live
// in that one global instance.
constexpr float kAnimatorStep = 1.0f / 60.0f;

class Animators : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override {
        // One test leaves the scale at 0, where animators stand still, so it goes back to 1 for
        // whatever runs next.
        Time::timeScale = 1.0f;
        Engine::Get().Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(kAnimatorStep);
    }
    // The angle an object has turned from `start`, about `axis` in its own frame.
    static float TurnedAbout(const Quaternion& start, const Quaternion& now, const Vector3& axis) {
        // Inverse(start) on the left expresses the turn in the object's starting frame, so the 30
        // degree yaw it was placed with drops out.
        const Quaternion delta = Inverse(start) * now;
        // The probe vector must not lie along the axis, or turning would not move it. Y serves for
        // the x and z axes, and x takes over when the axis is y itself.
        const Vector3 perpendicular = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        const Vector3 moved = delta * perpendicular;
        // The signed angle cannot tell a turn of more than half a circle from a shorter one the
        // other way, so callers must measure over a short time. The fastest case here turns 500 *
        // 0.1 = 50 degrees.
        return SignedAngle(perpendicular, moved, axis);
    }
    // Makes an object already yawed by 30 degrees before the component is added, so a component
    // that works on world axes x or z gives a different result from one that uses the object's
    // own.
    template <class T>
    static T* On(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->setEulerAngles({0, 30, 0});
        return o->AddComponent<T>();
    }
};

TEST_F(Animators, SpinnersTurnAtTheirRatesAboutTheirOwnAxes) {
    auto* rotor = On<RotateY>("rotor");
    auto* model = On<RotationModel>("sails");
    model->direction = {0, 0, 1};
    model->speed = 40;
    auto* wheel = On<RotationWheel>("wheel");
    auto* mill = On<Muehlenrad>("water wheel");
    struct Case {
        Component* c;
        Vector3 axis;
        float degreesPerSecond;
    } cases[] = {{rotor, {0, 1, 0}, 500}, {model, {0, 0, 1}, 40}, {wheel, {1, 0, 0}, 60}, {mill, {0, 0, 1}, 10}};
    Frames(1);  // Start
    // Reference rotations are taken after the Start frame, so whatever that frame turned is not
    // counted in the 0.1 s that follows.
    std::vector<Quaternion> starts;
    for (const Case& c : cases) starts.push_back(c.c->transform()->rotation());
    Frames(6);  // 0.1 s
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        EXPECT_NEAR(TurnedAbout(starts[k], c.c->transform()->rotation(), c.axis), c.degreesPerSecond * 0.1f, 0.05f) << c.c->name();
    }
    // These fields hold the rate in degrees per second, not an accumulated angle: they still read
    // 500 after seven frames of turning.
    EXPECT_FLOAT_EQ(rotor->rotation.y, 500.0f);
    EXPECT_FLOAT_EQ(rotor->rotationSpeedInit, 500.0f);
}

TEST_F(Animators, EverythingStandsStillAtTimeScaleZero) {
    auto* rotor = On<RotateY>("rotor");
    auto* mill = On<Muehlenrad>("mill");
    auto* flag = On<SinRotate>("flag");
    auto* buoy = On<SinMovement>("buoy");
    auto* river = On<TextureAnimator>("river");
    river->gameObject()->AddComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("water"));
    river->Speed = {0.3f, 0};
    // Twenty frames at normal speed bring everything into motion first, so the comparison is with
    // a pose in mid-movement rather than with the resting one.
    Frames(20);
    const Quaternion r0 = rotor->transform()->rotation(), m0 = mill->transform()->rotation(), f0 = flag->transform()->rotation();
    const Vector3 b0 = buoy->transform()->position();
    const Vector2 t0 = river->curPos;
    Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_NEAR(Angle(r0, rotor->transform()->rotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(m0, mill->transform()->rotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(f0, flag->transform()->rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(buoy->transform()->position(), b0);
    EXPECT_EQ(river->curPos, t0);
}

// The sway's centre is the local yaw, 20, but the swing is measured in world space. Under a mast
// turned by 90 the centre is 110, and 45 degrees either way gives ends at 155 and 65.
TEST_F(Animators, SwaySwingsAboutTheFacingItWasPlacedWith) {
    GameObject* mast = GameObject::Create("mast");
    mast->transform()->setEulerAngles({0, 90, 0});
    GameObject* cloth = GameObject::Create("cloth", mast->transform());
    cloth->transform()->setLocalEulerAngles({0, 20, 0});
    auto* sway = cloth->AddComponent<SinRotate>();
    Frames(1);
    EXPECT_FLOAT_EQ(sway->Init, 20.0f);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 400; ++i) {  // more than one 2 pi s period
        Frames(1);
        float yaw = cloth->transform()->eulerAngles().y;  // world yaw
        // Maps the 0 to 360 reading to -180 to 180, so that a yaw just below zero would count as
        // the low end and not as nearly 360.
        if (yaw > 180) yaw -= 360;
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_NEAR(highest, 90 + 20 + 45, 0.5f) << "the swing's ends sit about the placed facing in the turned mast";
    EXPECT_NEAR(lowest, 90 + 20 - 45, 0.5f);
    // 401 frames are about 6.68 s, past 2 pi, so the bound also shows that the sway's clock wraps
    // instead of growing.
    EXPECT_LE(sway->timeX, 6.2831855f);
}

// The object faces 30 degrees off the world axes, so movement along its own z would show up in x.
// At speed 2 one swing lasts pi seconds, and the 240 frames (4 s) therefore reach both ends, z = 0
// and z = -6.
TEST_F(Animators, BobbingRunsAlongWorldZWhateverTheObjectFaces) {
    auto* buoy = On<SinMovement>("buoy");
    // The position is set after the component is added but before the first frame, and the bobbing
    // must still centre on it.
    buoy->transform()->setPosition({5, 2, -3});
    buoy->speed = 2;
    buoy->magnitude = 3;
    float minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const Vector3 p = buoy->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 5.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_NEAR(maxZ, -3 + 3, 0.05f);
    EXPECT_NEAR(minZ, -3 - 3, 0.05f);
    EXPECT_NEAR(buoy->transform()->position().z, -3 + 3 * std::sin(Time::fixedTime * 2), 1e-3f) << "on game time since start";
}

// A step is 0.3 / 60 = 0.005. Sixty steps give 0.3; with frameSkip 3 only 20 of the 60 frames
// scroll, each by one such step, which gives 0.1. The tolerance of 0.006 allows for one step more
// or less, depending on where the skipping starts.
TEST_F(Animators, TextureScrollsSkipFramesWrapAndKeepTheSharedMaterialAtRest) {
    auto shared = std::make_shared<Material>("water");
    // A non-zero offset to begin with, so that the later check for zero proves a reset.
    shared->mainTextureOffset = {0.4f, 0.4f};
    struct Case {
        const char* what;
        int frameSkip;
        float speed;
        int frames;
        float expectX;
    } cases[] = {
        {"every frame", 0, 0.3f, 60, 0.3f},
        {"every third frame: a third of the speed", 3, 0.3f, 60, 0.1f},
    };
    for (const Case& c : cases) {
        auto* anim = On<TextureAnimator>(c.what);
        anim->gameObject()->AddComponent<MeshRenderer>()->setSharedMaterial(shared);
        anim->frameSkip = c.frameSkip;
        anim->Speed = {c.speed, 0.7f};
        Frames(1);  // Start, and the first scroll
        const float first = anim->curPos.x;
        Frames(c.frames);
        EXPECT_NEAR(anim->curPos.x - first, c.expectX, 0.006f) << c.what;
        EXPECT_FLOAT_EQ(anim->curPos.y, 0.0f) << c.what << ": only x scrolls";
        ASSERT_NE(anim->_material, nullptr);
        EXPECT_NE(anim->_material, shared) << "a private copy";
        EXPECT_EQ(anim->_material->mainTextureOffset, anim->curPos);
        EXPECT_EQ(shared->mainTextureOffset, Vector2(0.0f)) << "the shared material is reset and left alone";
        Destroy(anim->gameObject());
    }
    // At 0.5 a second the offset passes 1 after about 2 s and starts again at exactly 0.
    auto* wrap = On<TextureAnimator>("wrap");
    wrap->gameObject()->AddComponent<MeshRenderer>()->setSharedMaterial(shared);
    wrap->Speed = {0.5f, 0};
    int frame = 0;
    float before = 0.0f;
    // The wrap shows as the first frame on which x falls. The limit of 300 frames ends the loop if
    // that never happens, and the time check then fails with 5 s instead of 2.
    while (frame < 300) {
        before = wrap->curPos.x;
        Frames(1);
        ++frame;
        if (wrap->curPos.x < before) break;
    }
    EXPECT_NEAR(frame * kAnimatorStep, 2.0f, 0.05f);
    // A step is 0.5 / 60, about 0.0083, so the last value before the wrap lies above 0.99. The
    // remainder past 1 is dropped, hence the exact 0 below.
    EXPECT_GT(before, 0.99f);
    EXPECT_EQ(wrap->curPos.x, 0.0f);
}

TEST_F(Animators, CascadeScrollsDownAndLakeRocksWithinItsAmplitude) {
    auto shared = std::make_shared<Material>("water");
    auto* fall = On<TextureAnimatorCascade>("fall");
    fall->gameObject()->AddComponent<MeshRenderer>()->setSharedMaterial(shared);
    fall->Speed = {0.3f, 5.0f};
    auto* lake = On<TextureAnimatorLac>("lake");
    lake->gameObject()->AddComponent<MeshRenderer>()->setSharedMaterial(shared);
    lake->Speed = {1.0f, 0.5f};
    lake->Amplitude = {0.05f, 0.02f};
    // Both start outside the amplitude of 0.05, so the first reading replaces them.
    float lakeMinX = 1, lakeMaxX = -1;
    // 500 frames are 8.3 s; at 1 radian a second the lake's x count passes a full 2 pi, so both
    // extremes are reached and the count has to wrap.
    for (int i = 0; i < 500; ++i) {
        Frames(1);
        lakeMinX = std::min(lakeMinX, lake->curPos.x);
        lakeMaxX = std::max(lakeMaxX, lake->curPos.x);
        EXPECT_LE(std::fabs(lake->curPos.y), 0.02f + 1e-6f);
    }
    EXPECT_FLOAT_EQ(fall->curPos.x, 0.0f);
    EXPECT_GT(fall->curPos.y, 0.0f) << "the fall runs on y, driven by Speed x";
    EXPECT_EQ(fall->_material->GetTextureOffset("_MainTex"), fall->curPos);
    EXPECT_NEAR(lakeMaxX, 0.05f, 1e-3f);
    EXPECT_NEAR(lakeMinX, -0.05f, 1e-3f);
    EXPECT_NEAR(lake->curPos.x, std::cos(lake->curCount.x) * 0.05f, 1e-6f);
    EXPECT_LE(lake->curCount.x, 6.2831855f);
}

TEST_F(Animators, BillboardsFaceAsTheCameraFaces) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->setPosition({0, 10, 0});
    // Pitch, yaw and roll are all non-zero, so a billboard that ignored one of them would be
    // caught. The roll is why up is compared as well as forward.
    eye->transform()->setEulerAngles({20, 135, 5});
    auto* copy = On<BillBoard>("copying");
    auto* look = On<BillboardLook>("looking");
    // Placed well off the camera's line of sight: turning towards the camera's position would give
    // another direction than copying its facing.
    look->transform()->setPosition({40, 0, 40});
    Frames(1);
    EXPECT_NEAR(Angle(copy->transform()->rotation(), eye->transform()->rotation()), 0.0f, 0.05f);
    EXPECT_NEAR(Angle(look->transform()->forward(), eye->transform()->forward()), 0.0f, 0.05f);
    EXPECT_NEAR(Angle(look->transform()->up(), eye->transform()->up()), 0.0f, 0.05f);
}

// The switch remembers its last state and acts only on a change, so a repeated SetBB does not
// repair an object that other code has switched off.
TEST_F(Animators, StandInSwitchIgnoresTheStateItIsIn) {
    GameObject* model = GameObject::Create("model");
    GameObject* flat = GameObject::Create("flat");
    auto* one = GameObject::Create("tree")->AddComponent<BillboardOne>();
    one->theMesh = model;
    one->theBB = flat;
    one->SetBB();
    EXPECT_EQ(one->currentState, BillboardOne::stateBillboard);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(flat->activeSelf());
    flat->SetActive(false);  // switched off by someone else
    one->SetBB();
    EXPECT_FALSE(flat->activeSelf()) << "already in that state: nothing is touched";
    // SetNO leaves the model off, and it also moves the state on, so the SetMESH that follows is a
    // real change.
    one->SetNO();
    EXPECT_FALSE(model->activeSelf());
    one->SetMESH();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(flat->activeSelf());
}

TEST_F(Animators, CopyTakesTheLocalPlacementAndTheSoundWaitsTwoSeconds) {
    GameObject* source = GameObject::Create("source");
    source->transform()->setLocalPosition({1, 2, 3});
    source->transform()->setLocalEulerAngles({0, 45, 0});
    auto* copy = On<copyY>("copy");
    copy->CopyObj = source;
    auto* sound = GameObject::Create("birds")->AddComponent<PlaySound>();
    Frames(1);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(Angle(copy->transform()->localRotation(), source->transform()->localRotation()), 0.0f, 0.01f);
    EXPECT_TRUE(sound->IsInvoking("playsound"));
    // 111 frames in all, just short of the two seconds; the next 12 make 123 frames, or 2.05 s,
    // and the pending call has gone.
    Frames(110);  // 1.85 s
    EXPECT_TRUE(sound->IsInvoking("playsound"));
    Frames(12);
    EXPECT_FALSE(sound->IsInvoking("playsound")) << "played once, two seconds after start";
}

}  // namespace
