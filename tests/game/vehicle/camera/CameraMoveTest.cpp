// The driving camera: the swing-in at start, the drag limits, obstruction pull-in and ease
// out on the two scenery layers only, rigid and damped following, the interior and free
// views, the key that cycles them, and the steps in which the camera holds still.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/CameraMove.h"

namespace {

using talon::Vector3;

constexpr float kDt = 0.02f;  // one physics step a frame

// Height of the unit vector behind and above the truck at this view angle.
float BackwardUpY(float degrees) {
    // The vector runs one unit back and the sine of the angle up, so its length is the root of 1 +
    // s * s. At 19 degrees s is 0.326 and the result 0.326 / 1.052 = 0.310; at 40 degrees it is
    // 0.541.
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    return s / std::sqrt(1.0f + s * s);
}

// Puts a bare truck at the origin facing +z, with a seat point as its child, and measures the
// camera against it. A test calls MakeCamera or SettledCamera first, then changes the truck, the
// scenery or the step, runs frames with Step and reads the camera back through the helpers below.
class CameraMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Input::Reset();
        talon::InputSystem::Install();
        Config::ResetToDefaults();
        // The camera holds still in some other steps, so the tests start from normal play.
        Config::Step = Config::stepInGame;
        // The free view picks its stands at random; a fixed seed makes every run draw the same
        // ones.
        talon::Random::InitState(7);
        truck = talon::GameObject::Create("Player");
        truck->setLayer(8);
        seat = talon::GameObject::Create("InterieurCam", truck->transform());
        seat->transform()->setLocalPosition({-0.4f, 1.6f, 1.2f});
    }
    void TearDown() override {
        // Scripted keys are let go here so that none stays pressed for the next test.
        talon::ScriptedInput::ReleaseAll();
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }

    // Runs no frame, so a test can still set fields such as DynamicCam before the camera's first
    // update. The lens, flares and cam pointers are null until this has been called.
    CameraMove* MakeCamera() {
        talon::GameObject* go = talon::GameObject::Create("Main Camera");
        lens = go->AddComponent<talon::Camera>();
        flares = go->AddComponent<talon::FlareLayer>();
        cam = go->AddComponent<CameraMove>();
        return cam;
    }
    // A camera already swung in behind the truck.
    CameraMove* SettledCamera() {
        // The first frame leaves the camera in its opening swing, 80 degrees round. Zeroing the
        // rotation and clearing the flag ends the swing by hand, and the second frame puts the
        // camera straight behind the truck.
        MakeCamera();
        Step();
        cam->rotateView = Vector3(0.0f);
        cam->isRotation = false;
        Step();
        return cam;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) talon::Engine::Get().Frame(kDt);
    }
    // Rounds to the nearest frame, halves upwards: 0.98 s is 49 frames, and 0.25 s is 12.5, so 13
    // frames.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

    // The camera looks at a point three units above the truck's origin, and its distance is
    // counted from there, not from the truck itself.
    Vector3 aim() const { return truck->transform()->position() + Vector3(0.0f, 3.0f, 0.0f); }
    Vector3 cameraPosition() const { return cam->transform()->position(); }
    float distanceFromAim() const { return talon::Distance(cameraPosition(), aim()); }
    // Degrees round the truck from straight behind it, clockwise seen from above.
    float yawAroundTruck() const {
        // The height is dropped from the offset so that only the direction round the truck counts.
        // A camera level with the truck on its left side reads +90.
        Vector3 behind = truck->transform()->forward() * -1.0f;
        Vector3 offset = cameraPosition() - truck->transform()->position();
        offset.y = 0.0f;
        return talon::SignedAngle(behind, offset, {0, 1, 0});
    }
    // A wall across the line from the aim point to the camera behind the truck.
    talon::GameObject* Wall(int layer, float z = -4.0f) {
        // The box is half a unit thick, so its face towards the truck lies a quarter unit nearer
        // than z: -3.75 for the default -4. It stands across the view only while the truck is at
        // the origin and faces +z.
        talon::GameObject* wall = talon::GameObject::Create("Wall");
        wall->setLayer(layer);
        wall->transform()->setPosition({0.0f, 3.0f, z});
        wall->AddComponent<talon::BoxCollider>()->setSize({20.0f, 20.0f, 0.5f});
        return wall;
    }

    talon::GameObject* truck = nullptr;
    talon::GameObject* seat = nullptr;
    talon::Camera* lens = nullptr;
    talon::FlareLayer* flares = nullptr;
    CameraMove* cam = nullptr;
};

TEST_F(CameraMoveTest, BeginsEightyDegreesRoundAndSwingsInNoFasterThanEightyDegreesASecond) {
    MakeCamera();
    Step();
    EXPECT_NEAR(lens->nearClipPlane, 0.65f, 1e-6f);
    EXPECT_NEAR(yawAroundTruck(), 80.0f, 1.5f);
    EXPECT_NEAR(distanceFromAim(), 9.0f, 0.05f);

    float previous = cam->rotateView.y;
    // A frame may turn the view by at most 80 * 0.02 = 1.6 degrees, so these 49 frames cover at
    // most 78.4 degrees and the swing cannot be over when the loop ends.
    for (int i = 0; i < Frames(0.98f); ++i) {
        Step();
        EXPECT_LE(previous - cam->rotateView.y, 80.0f * kDt + 1e-3f);
        previous = cam->rotateView.y;
    }
    EXPECT_GT(cam->rotateView.y, 0.1f) << "an 80 degree swing at 80 degrees a second takes a second";
    EXPECT_TRUE(cam->isRotation);

    Step(Frames(4.0f));
    EXPECT_FALSE(cam->isRotation);
    // Exact on purpose: the swing has to land on zero and clear its flag, not creep towards zero
    // for ever.
    EXPECT_EQ(cam->rotateView, Vector3(0.0f));
    EXPECT_NEAR(yawAroundTruck(), 0.0f, 0.5f);
    // Behind and above at the default angle, looking at the aim point.
    Vector3 toCamera = talon::Normalized(cameraPosition() - aim());
    EXPECT_NEAR(toCamera.y, BackwardUpY(19.0f), 1e-3f);
    // A dot product above 0.9999 means the camera looks within about 0.8 degrees of the aim point.
    EXPECT_GT(talon::Dot(cam->transform()->forward(), talon::Normalized(aim() - cameraPosition())), 0.9999f);
}

TEST_F(CameraMoveTest, ADragHoldsTheViewAndTheReturnWaitsForItsEnd) {
    SettledCamera();
    // With the return switched off the dragged angle has to stay exactly where it was put for two
    // seconds; switching it on again below starts the swing back.
    cam->setResetView(false);
    cam->setRotate(0.0f, 45.0f, 0.0f);
    Step(Frames(2.0f));
    EXPECT_FLOAT_EQ(cam->rotateView.y, 45.0f);
    EXPECT_NEAR(yawAroundTruck(), 45.0f, 1.0f);
    cam->setResetView(true);
    Step(Frames(4.0f));
    EXPECT_FALSE(cam->isRotation);
    EXPECT_NEAR(yawAroundTruck(), 0.0f, 0.5f);
}

struct PitchCase {
    const char* name;
    int mode;
    float drag;      // pitch dragged in one go
    float expected;  // rotateView.x after it
};
std::ostream& operator<<(std::ostream& os, const PitchCase& c) { return os << c.name; }

class CameraDragPitch : public CameraMoveTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CameraDragPitch, StopsAtTheLowestAngleOnlyInTheNormalView) {
    MakeCamera();
    // The mode is set directly and no frame runs, so the result comes from setRotate alone: it
    // applies the limit at once, and only in mode 0. A drag of -30 stops at -22, while 120 passes,
    // so the limit works on the low side.
    cam->ModeAngle = GetParam().mode;
    cam->rotateView = Vector3(0.0f);
    cam->setRotate(GetParam().drag, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(cam->rotateView.x, GetParam().expected);
    EXPECT_TRUE(cam->isRotation);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraDragPitch,
                         ::testing::Values(PitchCase{"NormalDownToTheLimit", 0, -30.0f, -22.0f},
                                           PitchCase{"NormalJustAbove", 0, -21.0f, -21.0f},
                                           PitchCase{"NormalOverTheTop", 0, 120.0f, 120.0f},
                                           PitchCase{"InteriorNoLimit", 1, -30.0f, -30.0f},
                                           PitchCase{"FreeNoLimit", 2, -30.0f, -30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ObstacleCase {
    const char* name;
    int layer;
    bool pullsIn;
};
std::ostream& operator<<(std::ostream& os, const ObstacleCase& c) { return os << c.name; }

class CameraObstruction : public CameraMoveTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(CameraObstruction, OnlyTheSceneryLayersPullTheCameraInAndInTheSameFrame) {
    SettledCamera();
    // The wall case only means something if the camera starts at its full distance.
    ASSERT_NEAR(distanceFromAim(), 9.0f, 0.05f);
    Wall(GetParam().layer);
    // A single frame: the pull-in must not be eased, or the wall would be seen from behind for a
    // while.
    Step();
    // At the default 19 degrees newDirection.z is about -0.951. The sphere's centre may go back
    // 3.75 - 0.6 = 3.15 units in z, which is 3.15 / 0.951 = 3.31 units along the line from the aim
    // point.
    if (GetParam().pullsIn) {
        // The sphere (radius 0.6) touches the wall's near face at z = -3.75.
        const float touch = (3.75f - 0.6f) / -cam->newDirection.z;
        EXPECT_NEAR(cam->currentDistance, touch, 0.05f);
        EXPECT_NEAR(distanceFromAim(), touch, 0.05f);
        EXPECT_GT(cameraPosition().z, -3.75f) << "the camera stays on the truck's side of the wall";
    } else {
        EXPECT_NEAR(distanceFromAim(), 9.0f, 0.05f);
        EXPECT_FLOAT_EQ(cam->currentDistance, 9.0f);
    }
}

// Layer 8 is the one SetUp gives the truck, so the camera must not be pulled in by the truck's own
// kind of collider.
INSTANTIATE_TEST_SUITE_P(Layers, CameraObstruction,
                         ::testing::Values(ObstacleCase{"Layer4", 4, true}, ObstacleCase{"Layer9", 9, true},
                                           ObstacleCase{"Default", 0, false}, ObstacleCase{"Player", 8, false},
                                           ObstacleCase{"AICar", 12, false}, ObstacleCase{"Layer11", 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMoveTest, EasesBackOutAtTwoAndAHalfUnitsASecondOnceTheWallIsGone) {
    SettledCamera();
    talon::GameObject* wall = Wall(4);
    Step();
    const float pulled = cam->currentDistance;
    ASSERT_LT(pulled, 4.0f);
    wall->SetActive(false);
    Step(Frames(1.0f));
    // Each frame gives back 2.5 * 0.02 = 0.05 units, so 50 frames take the distance from about
    // 3.31 to 5.81.
    EXPECT_NEAR(cam->currentDistance, pulled + 2.5f, 0.02f);
    EXPECT_NEAR(distanceFromAim(), pulled + 2.5f, 0.05f);
    Step(Frames(3.0f));
    // The remaining 3.2 units need about 1.3 of the 3 seconds; after that the distance must stop
    // at exactly 9 and not overshoot.
    EXPECT_FLOAT_EQ(cam->currentDistance, 9.0f);
    EXPECT_NEAR(distanceFromAim(), 9.0f, 0.05f);
}

TEST_F(CameraMoveTest, AWallMovingAwayIsFollowedOutAtTheEaseOutSpeedAndOneComingCloserAtOnce) {
    SettledCamera();
    talon::GameObject* wall = Wall(9, -3.0f);
    Step();
    const float near = cam->currentDistance;
    wall->transform()->setPosition({0.0f, 3.0f, -7.0f});
    Step();
    // The wall's move frees the line from about 2.26 to 6.47 units, yet one frame may only gain
    // 0.05. The camera is still obstructed here, so the ease-out speed has to hold with a wall in
    // the way too.
    EXPECT_NEAR(cam->currentDistance, near + 2.5f * kDt, 1e-4f);
    wall->transform()->setPosition({0.0f, 3.0f, -2.5f});
    Step();
    // With the wall at -2.5 the room shrinks to about 1.74 units, and the camera has to be inside
    // that after one frame.
    EXPECT_LT(cam->currentDistance, near);
}

struct FollowCase {
    const char* name;
    bool dynamic;
    float maxLagDegrees;  // a quarter second after the truck turned 90 degrees
};
std::ostream& operator<<(std::ostream& os, const FollowCase& c) { return os << c.name; }

class CameraFollowing : public CameraMoveTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowing, DynamicFollowingLagsARigidCameraDoesNot) {
    MakeCamera();
    cam->DynamicCam = GetParam().dynamic;
    Step();
    cam->rotateView = Vector3(0.0f);
    cam->isRotation = false;
    // Time for the damped camera to come to rest, so that the lag measured below comes from the
    // turn alone.
    Step(Frames(3.0f));
    truck->transform()->setRotation(talon::Euler(0.0f, 90.0f, 0.0f));
    Step(Frames(0.25f));
    const float lag = std::abs(yawAroundTruck());
    EXPECT_LE(lag, GetParam().maxLagDegrees);
    // The upper bound alone would also pass for a camera that does not lag at all; this one proves
    // that damping is at work.
    if (GetParam().dynamic) {
        EXPECT_GT(lag, 0.5f);
    }
    Step(Frames(3.0f));
    EXPECT_NEAR(yawAroundTruck(), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraFollowing,
                         ::testing::Values(FollowCase{"Damped", true, 60.0f}, FollowCase{"Rigid", false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMoveTest, SetAngleLowersTheViewAndTheHeightFollows) {
    SettledCamera();
    cam->SetAngle(40.0f);
    EXPECT_NEAR(cam->backwardUp.y, BackwardUpY(40.0f), 1e-5f);
    Step(Frames(3.0f));
    // At 40 degrees the camera stands 0.541 * 9 = 4.87 units above the aim point, against 2.79 at
    // the default 19. backwardUp changes at once, but the position is given time to follow.
    EXPECT_NEAR(cameraPosition().y, aim().y + cam->backwardUp.y * 9.0f, 0.05f);
}

TEST_F(CameraMoveTest, InteriorViewSitsOnTheSeatPointWithTheCloseClipAndNoFlares) {
    SettledCamera();
    // With the truck turned, the seat's world rotation is no longer the identity, so a view that
    // ignored the truck's heading would fail below.
    truck->transform()->setRotation(talon::Euler(0.0f, 30.0f, 0.0f));
    cam->ChangeAngleCam(CameraMove::modeInterior);
    EXPECT_FLOAT_EQ(lens->nearClipPlane, 0.1f);
    EXPECT_FALSE(flares->enabled());
    cam->setResetView(false);
    // A pitch of -40 would stop at -22 in the normal view; here it must go through in full,
    // applied on top of the seat's rotation.
    cam->setRotate(-40.0f, 10.0f, 0.0f);
    Step();
    EXPECT_LT(talon::Distance(cameraPosition(), seat->transform()->position()), 1e-4f);
    const talon::Quaternion expected = seat->transform()->rotation() * talon::Euler(-40.0f, 10.0f, 0.0f);
    EXPECT_LT(talon::Angle(cam->transform()->rotation(), expected), 0.05f);

    cam->ChangeAngleCam(CameraMove::modeNormal);
    EXPECT_FLOAT_EQ(lens->nearClipPlane, 0.65f);
    EXPECT_TRUE(flares->enabled());
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
}

TEST_F(CameraMoveTest, FreeStandsAreFiveToNineUpAndFiveToFourteenAheadOrBehindAndAside) {
    SettledCamera();
    // Turned off the world axes, so that distances ahead and aside hold only if the stand is
    // placed along the truck's own axes.
    truck->transform()->setRotation(talon::Euler(0.0f, 35.0f, 0.0f));
    bool sawAhead = false, sawBehind = false, sawLeft = false, sawRight = false;
    // Choosing the free view again while already in it draws a new stand, so no frame is needed
    // between draws. Sixty draws are plenty for each of the four sides to turn up.
    for (int i = 0; i < 60; ++i) {
        cam->ChangeAngleCam(CameraMove::modeFree);
        EXPECT_TRUE(cam->playZoom);
        EXPECT_FALSE(cam->playDeZoom);
        const Vector3 d = cam->cameraFreePos - truck->transform()->position();
        const float up = d.y, along = talon::Dot(d, truck->transform()->forward()),
                    across = talon::Dot(d, truck->transform()->right());
        EXPECT_GE(up, 5.0f - 1e-3f);
        EXPECT_LE(up, 9.0f + 1e-3f);
        EXPECT_GE(std::abs(along), 5.0f - 1e-3f);
        EXPECT_LE(std::abs(along), 14.0f + 1e-3f);
        EXPECT_GE(std::abs(across), 5.0f - 1e-3f);
        EXPECT_LE(std::abs(across), 14.0f + 1e-3f);
        sawAhead |= along > 0, sawBehind |= along < 0, sawLeft |= across < 0, sawRight |= across > 0;
    }
    EXPECT_TRUE(sawAhead && sawBehind && sawLeft && sawRight);
}

TEST_F(CameraMoveTest, FreeViewZoomsOnTheTruckAndMovesOnPastTwoHundredSixty) {
    SettledCamera();
    cam->ChangeAngleCam(CameraMove::modeFree);
    Step();
    const Vector3 stand = cam->cameraFreePos;
    EXPECT_EQ(cameraPosition(), stand);
    EXPECT_GT(talon::Dot(cam->transform()->forward(), talon::Normalized(truck->transform()->position() - stand)), 0.9999f);
    // |dx| + |dz| from the truck to the stand decides the lens: 60 close, 8 from 180 on.
    auto driveTo = [&](float fast) {
        // The truck stays at z = 0, so the stand's own |z| is already part of the sum and x
        // supplies the rest. For a sum of 90 and a stand at z = 10 the truck goes 80 units along
        // x.
        const float dx = fast - std::abs(stand.z);
        truck->transform()->setPosition({stand.x + dx, 0.0f, 0.0f});
        Step();
    };
    driveTo(90.0f);
    // The lens narrows evenly by 52 degrees over 180 units: 60 - 52 * 90 / 180 = 34. That is still
    // wider than 24, so playZoom stays armed.
    EXPECT_NEAR(lens->fieldOfView, 34.0f, 0.1f);
    EXPECT_TRUE(cam->playZoom);
    driveTo(150.0f);
    EXPECT_NEAR(lens->fieldOfView, 60.0f - 52.0f * 150.0f / 180.0f, 0.1f);
    EXPECT_FALSE(cam->playZoom) << "the lens narrowed past 24: the zoom sound played";
    driveTo(200.0f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 8.0f);
    EXPECT_TRUE(cam->playDeZoom);
    // At 200 the lens is at its narrowest but the stand must stay; only the drive to 300 goes past
    // the limit of 260.
    EXPECT_EQ(cam->cameraFreePos, stand);
    driveTo(300.0f);
    EXPECT_NE(cam->cameraFreePos, stand);
    // A new stand is at most 14 units along and 14 across, and the truck is not turned here, so
    // the sum is at most 28.
    EXPECT_LE(Utils::DistanceFast(cam->cameraFreePos, truck->transform()->position()), 28.0f + 1e-3f);
    EXPECT_TRUE(cam->playZoom) << "armed again for the next narrowing";
    EXPECT_FALSE(cam->playDeZoom);
    EXPECT_EQ(cameraPosition(), cam->cameraFreePos);
}

TEST_F(CameraMoveTest, KeyCCyclesTheViewsAndSkipsTheSeatWhenTheTruckHasNone) {
    SettledCamera();
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        talon::ScriptedInput::TapKey(talon::KeyCode::C);
        Step(2);
        seen.push_back(cam->ModeAngle);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

    talon::Destroy(seat);
    // The frame lets the destruction take effect before the camera's reference to the seat is
    // cleared.
    Step();
    cam->InterieurCam.reset();
    // NextMode only answers which view would follow; it does not switch, so ModeAngle is still
    // normal for the pause check below.
    EXPECT_EQ(cam->NextMode(CameraMove::modeNormal), CameraMove::modeFree);

    Config::Step = Config::stepPause;
    talon::ScriptedInput::TapKey(talon::KeyCode::C);
    Step(2);
    EXPECT_EQ(cam->ModeAngle, CameraMove::modeNormal) << "no view change behind the pause dialog";
}

class CameraHeldSteps : public CameraMoveTest, public ::testing::WithParamInterface<int> {};

TEST_P(CameraHeldSteps, TheCameraHoldsStillOnEndScreensAndDuringTheIntro) {
    SettledCamera();
    const Vector3 before = cameraPosition();
    Config::Step = GetParam();
    // The truck is moved far off, so a camera that still followed would be noticed within the
    // second.
    truck->transform()->setPosition({40.0f, 0.0f, 25.0f});
    Step(Frames(1.0f));
    EXPECT_EQ(cameraPosition(), before);
    Config::Step = Config::stepInGame;
    // One frame back in the game is enough for the camera to move again: the hold leaves nothing
    // behind that has to be reset.
    Step();
    EXPECT_NE(cameraPosition(), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraHeldSteps,
                         ::testing::Values(Config::stepFin, Config::stepFinFailed, Config::stepIntroCam,
                                           Config::stepWinMission));

TEST_F(CameraMoveTest, ATruckArrivingAfterTheCameraIsPickedUp) {
    talon::Destroy(truck);
    Step();
    MakeCamera();
    // Three frames with no truck in the scene: the camera has to get through them and keep looking
    // for one.
    Step(3);
    // Stored in the fixture's own pointer, since aim() and the distance are measured from it.
    truck = talon::GameObject::Create("Player");
    truck->transform()->setPosition({100.0f, 5.0f, -50.0f});
    Step();
    // One frame after the truck appears the camera is already at its full distance, although the
    // truck is over a hundred units from the origin: it is placed there, not eased across.
    EXPECT_NEAR(distanceFromAim(), 9.0f, 0.05f);
    EXPECT_EQ(cam->myAircraft.get(), truck);
}

}  // namespace
