// The touch controls on their own: which finger owns a control, the sliders' positions and
// knobs, the steering slider's fade-out, the wheel's angles and its return, the buttons, and
// the two controls the driving screen does not place (stick and lever).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/vehicle/GuiButton.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPad.h"
#include "game/vehicle/GuiPadHorizontale.h"
#include "game/vehicle/GuiPadThrotle.h"
#include "game/vehicle/GuiPadVertical.h"
#include "game/vehicle/GuiPadXY.h"
#include "game/vehicle/GuiSteerWheel.h"
#include "tests/game/vehicle/controls/ControlsFixture.h"

using namespace controls_test;
using talon::Rect;
using talon::Vector2;

namespace {

// Gives a control a game object of its own, hands it touches one at a time through UpdateMe and
// reads back its public state. A press inside touchZone sets touchDown and makes that finger the
// owner, the owner's later touches set touchMove, and its release sets touchUp. That last state
// stays readable until ResetButton or ResetPad clears it, so a release has to be checked before
// the reset. The slider's fade and the wheel's return advance with Frame(), while the stick eases
// inside UpdateMe.
class TouchControls : public ControlsTest {
protected:
    // A control on its own object with its picture at `zone` (and a knob child), started.
    template <class T>
    T* Make(const Rect& zone, bool withKnob = false) {
        // The order matters: the picture, and the knob if wanted, must be in place before StartMe,
        // which works out touchZone from the picture. The object stays at the origin, so the
        // picture's inset is also its place on the screen in pixels.
        talon::GameObject* go = talon::GameObject::Create("control");
        go->AddComponent<talon::ScreenTexture>()->pixelInset = zone;
        if (withKnob) {
            talon::GameObject* knob = talon::GameObject::Create("MobilePad", go->transform());
            knob->AddComponent<talon::ScreenTexture>();
        }
        T* control = go->AddComponent<T>();
        control->StartMe();
        return control;
    }
    // Needs a control made with withKnob, since the child found by name is used at once. Reading
    // the child's picture shows that a move reached the drawn knob and not just the control's own
    // MobilePadRect.
    static talon::ScreenTexture* KnobOf(talon::Component* c) {
        return c->transform()->Find("MobilePad")->gameObject()->GetComponent<talon::ScreenTexture>();
    }
};

// ---- finger tracking --------------------------------------------------------------------

TEST_F(TouchControls, ASecondFingerTakesOverAndTheFirstIsThenIgnored) {
    auto* pad = Make<GuiPad>({100, 100, 200, 100});
    pad->UpdateMe(Began(0, {150, 150}));
    EXPECT_EQ(pad->status, Config::touchDown);
    pad->UpdateMe(Moved(0, {160, 150}));
    EXPECT_EQ(pad->status, Config::touchMove);
    // Finger 0 is still down here. The newer press wins, and the status drops back from touchMove
    // to touchDown because it is a new hold.
    pad->UpdateMe(Began(1, {250, 120}));
    EXPECT_EQ(pad->status, Config::touchDown);
    EXPECT_EQ(pad->lastFingerId, 1);
    // Had these two been heard, the status would be touchUp and the position (120, 180). The
    // position is in plain pixels because Normalize is not set.
    pad->UpdateMe(Moved(0, {120, 180}));
    pad->UpdateMe(Ended(0, {120, 180}));
    EXPECT_EQ(pad->status, Config::touchDown) << "the old finger no longer counts";
    EXPECT_EQ(pad->position, Vector2(250, 120));
}

TEST_F(TouchControls, AFingerThatSlidesOutKeepsTheControlClampedToItsEdge) {
    auto* pad = Make<GuiPad>({100, 100, 200, 100});
    pad->Normalize = true;
    // With Normalize the position is the offset from the zone's centre (200, 150) divided by half
    // its size: (250 - 200) / 100 = 0.5 and (150 - 150) / 50 = 0.
    pad->UpdateMe(Began(3, {250, 150}));
    EXPECT_EQ(pad->position, Vector2(0.5f, 0.0f));
    // A press out here would not be taken, but an owning finger keeps its hold wherever it goes.
    // The point is clamped to the corner (300, 100), which is 1 to the right and -1 down, as y
    // grows upwards.
    pad->UpdateMe(Moved(3, {900, -40}));
    EXPECT_EQ(pad->status, Config::touchMove);
    EXPECT_EQ(pad->position, Vector2(1.0f, -1.0f));
}

struct EdgeCase {
    const char* name;
    Vector2 point;
    bool taken;
};

TEST_F(TouchControls, ZonesHoldTheirLeftAndBottomEdgesNotTheRightAndTop) {
    // The zone takes x from 100 up to but not including 300, and y from 100 up to but not
    // including 200. A point on the border of two adjoining zones therefore belongs to just one of
    // them.
    const EdgeCase cases[] = {
        {"left edge", {100, 150}, true},    {"bottom edge", {150, 100}, true},  {"right edge", {300, 150}, false},
        {"top edge", {150, 200}, false},    {"outside", {50, 50}, false},       {"bottom-left", {100, 100}, true},
    };
    for (const EdgeCase& c : cases) {
        // A new pad for each case, so that a press taken in one case cannot leave touchDown behind
        // for the next.
        auto* pad = Make<GuiPad>({100, 100, 200, 100});
        pad->UpdateMe(Began(0, c.point));
        EXPECT_EQ(pad->status == Config::touchDown, c.taken) << c.name;
    }
}

TEST_F(TouchControls, AnInactiveControlIgnoresTouchesAndDropsItsFinger) {
    auto* button = Make<GuiButton>({10, 10, 50, 50});
    button->UpdateMe(Began(0, {20, 20}));
    // Switching off drops the finger by itself: no UpdateMe runs before the checks. A lastFingerId
    // of -1 means that no finger owns the control.
    button->setActive(false);
    EXPECT_EQ(button->status, Config::touchNone);
    EXPECT_EQ(button->lastFingerId, -1);
    button->UpdateMe(Began(1, {20, 20}));
    EXPECT_EQ(button->status, Config::touchNone);
    button->setActive(true);
    button->UpdateMe(Began(1, {20, 20}));
    EXPECT_EQ(button->status, Config::touchDown);
}

TEST_F(TouchControls, ReleaseAndCancelBothEndTheHold) {
    for (auto phase : {talon::TouchPhase::Ended, talon::TouchPhase::Canceled}) {
        auto* button = Make<GuiButton>({10, 10, 50, 50});
        button->UpdateMe(Began(2, {20, 20}));
        // A resting finger counts as touchMove too, so that status means "still held" and not "has
        // moved".
        button->UpdateMe(Finger(2, {20, 20}, talon::TouchPhase::Stationary));
        EXPECT_EQ(button->status, Config::touchMove);
        // The point lies outside the button, whose zone ends at 60. The hold still ends, because
        // the release is matched by finger id and not by place.
        button->UpdateMe(Finger(2, {200, 200}, phase));
        EXPECT_EQ(button->status, Config::touchUp);
        button->ResetButton();
        EXPECT_EQ(button->status, Config::touchNone);
        EXPECT_EQ(button->lastFingerId, -1);
    }
}

TEST_F(TouchControls, ButtonZoneFollowsItsPicturesAnchorAndTheMapButtonItsRect) {
    talon::GameObject* go = talon::GameObject::Create("button");
    go->transform()->setPosition({0.5f, 0.25f, 0.0f});  // anchored at the screen's middle, a quarter up
    go->AddComponent<talon::ScreenTexture>()->pixelInset = Rect(10, 20, 30, 40);
    auto* button = go->AddComponent<GuiButton>();
    button->StartMe();
    // On the 800 by 480 screen the anchor is at (400, 120), and the inset is added to it: 400 + 10
    // = 410 and 120 + 20 = 140.
    EXPECT_EQ(button->touchZone, Rect(410, 140, 30, 40));

    talon::GameObject* mapObject = talon::GameObject::Create("map");
    auto* map = mapObject->AddComponent<GuiButtonRect>();
    // Has to be set before StartMe, which takes touchZone from it. This button has no picture to
    // measure.
    map->myRect = Rect(600, 300, 100, 100);
    map->StartMe();
    EXPECT_EQ(map->touchZone, map->myRect);
}

// ---- sliders ----------------------------------------------------------------------------

TEST_F(TouchControls, ThrottleKnobFollowsTheFingerWithinTheTrackAndReturnsOnRelease) {
    auto* slider = Make<GuiPadVertical>({40, 32, 100, 250}, true);  // knob 80, centre y 157
    // One touch and the state expected after it. knobY is the knob's bottom edge in pixels,
    // positionY runs from -1 to 1.
    struct Step {
        talon::Touch touch;
        float knobY, positionY;
    };
    // The steps run in order on one slider, so the first must be the press. The knob is centred on
    // the finger, 219.5 - 40 = 179.5, while the position is measured against half the track:
    // (219.5 - 157) / 125 = 0.5. The knob meets its stop before the position reaches 1: its centre
    // gets no higher than 242, which is a position of 0.68.
    const Step steps[] = {
        {Began(0, {90, 157}), 117, 0},
        {Moved(0, {90, 219.5f}), 179.5f, 0.5f},
        {Moved(0, {90, 400}), 202, 1},   // the top of the travel: 32 + 250 - 80
        {Moved(0, {90, 10}), 32, -1},    // the bottom
        {Ended(0, {90, 400}), 117, 1},   // back at rest; the position is that of the release
    };
    for (const Step& s : steps) {
        slider->UpdateMe(s.touch);
        EXPECT_NEAR(slider->MobilePadRect.y, s.knobY, 1e-3f);
        EXPECT_NEAR(KnobOf(slider)->GetScreenRect().y, s.knobY, 1e-3f);
        EXPECT_NEAR(slider->position.y, s.positionY, 1e-5f);
        EXPECT_EQ(slider->MobilePadRect.x, 50.0f) << "the knob never leaves the track's axis";
    }
    EXPECT_EQ(slider->status, Config::touchUp);
    // The throttle's reset clears the position at once, unlike the steering slider's, which leaves
    // it to fade.
    slider->ResetPad();
    EXPECT_EQ(slider->position, Vector2(0.0f));
    EXPECT_EQ(slider->targetPosition, Vector2(0.0f));
}

TEST_F(TouchControls, SteeringSliderFadesFromFullRightToCentreInAFifthOfASecond) {
    auto* slider = Make<GuiPadHorizontale>({490, 40, 280, 90}, true);
    slider->UpdateMe(Began(0, {600, 80}));
    // The track's centre is x 630 and its half width 140, so 790 lies past the right end at 770
    // and is clamped to 1.
    slider->UpdateMe(Moved(0, {790, 80}));
    slider->UpdateMe(Ended(0, {790, 80}));
    EXPECT_FLOAT_EQ(slider->position.x, 1.0f);
    slider->ResetPad();
    EXPECT_FLOAT_EQ(slider->position.x, 1.0f) << "its reset keeps the position: steering fades out";
    EXPECT_EQ(slider->targetPosition, Vector2(0.0f));
    struct Sample {
        int frames;
        float x;
    };
    // Carries over from sample to sample, so the frame counts are totals since the reset. A frame
    // is 1/60 s and takes off 1/12, which leaves 0.5 after 6 frames and 0 after 12. The sample at
    // 20 shows that it does not run on past the centre.
    int played = 0;
    for (Sample s : {Sample{6, 0.5f}, Sample{11, 1.0f / 12.0f}, Sample{12, 0.0f}, Sample{20, 0.0f}}) {
        for (; played < s.frames; ++played) Frame();
        EXPECT_NEAR(slider->position.x, s.x, 1e-5f) << "after " << s.frames << " frames";
    }
    EXPECT_EQ(slider->position.x, 0.0f) << "lands exactly on 0";
}

TEST_F(TouchControls, SteeringSliderHoldsItsPositionWhileTouched) {
    auto* slider = Make<GuiPadHorizontale>({490, 40, 280, 90}, true);
    slider->UpdateMe(Began(0, {700, 80}));
    // Ten frames of fading would take away 10/12, so a fade that ran during a hold would show. The
    // press alone gives (700 - 630) / 140 = 0.5.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(slider->position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(KnobOf(slider)->GetScreenRect().x, 700 - 36, 1e-3f);
}

// ---- the steering wheel -----------------------------------------------------------------

class Wheel : public TouchControls {
protected:
    void SetUp() override {
        TouchControls::SetUp();
        wheel = Make<GuiSteerWheel>({100, 100, 200, 200});  // centre (200, 200), dead radius 20
    }
    // A point on the clock face around the centre, 80 px out.
    static Vector2 At(int oclock) {
        // Sine goes to x and cosine to y because a clock starts at the top and runs clockwise: 12
        // gives (200, 280) and 3 gives (280, 200). At 80 px the point is inside the zone and well
        // clear of the dead radius.
        const float a = oclock * 30.0f * talon::Deg2Rad;
        return {200.0f + 80.0f * std::sin(a), 200.0f + 80.0f * std::cos(a)};
    }
    GuiSteerWheel* wheel = nullptr;
};

// angles has one entry fewer than hours, since the press itself turns nothing: angles[i - 1]
// belongs to hours[i].
struct ClockDrag {
    const char* name;
    std::vector<int> hours;        // press at the first, move through the others
    std::vector<float> angles;     // wheelAngle after each move
};

TEST_F(Wheel, DraggingAroundTheClockTurnsItUpTo250DegreesEitherWay) {
    // Each move adds the shorter way round between two bearings. From 10 to 2 o'clock is 300 to 60
    // degrees, which counts as +120 and not -240. Three quarter turns would make 270 and are held
    // at 250, where the position is exactly 1 or -1.
    const ClockDrag drags[] = {
        {"clockwise 12-3-6-9", {12, 3, 6, 9}, {90, 180, 250}},
        {"anticlockwise 12-9-6-3", {12, 9, 6, 3}, {-90, -180, -250}},
        {"there and back", {12, 3, 12}, {90, 0}},
        {"across the bottom in one move", {4, 8}, {120}},
        {"across the top in one move", {10, 2}, {120}},
    };
    for (const ClockDrag& d : drags) {
        SCOPED_TRACE(d.name);
        // ResetPad frees the finger but leaves wheelAngle to turn back over the coming frames. No
        // frame runs here, so the angle is set to 0 by hand before the next drag.
        wheel->ResetPad();
        wheel->wheelAngle = 0;
        wheel->UpdateMe(Began(0, At(d.hours[0])));
        for (size_t i = 1; i < d.hours.size(); ++i) {
            wheel->UpdateMe(Moved(0, At(d.hours[i])));
            EXPECT_NEAR(wheel->wheelAngle, d.angles[i - 1], 1e-3f) << "at " << d.hours[i] << " o'clock";
            EXPECT_NEAR(wheel->position, d.angles[i - 1] / 250.0f, 1e-5f);
        }
    }
}

TEST_F(Wheel, AFingerNearTheCentreNeverTurnsItAndTheCentreItselfHasBearingZero) {
    // The centre has no direction of its own, so its bearing is fixed at 0, straight up.
    EXPECT_EQ(wheel->BearingOf({200, 200}), 0.0f);
    wheel->UpdateMe(Began(0, {200, 200}));
    EXPECT_EQ(wheel->wheelTempAngle, 0.0f);
    // These points are 19, 19, about 19.8 and 0 px from the centre, all inside the dead radius of
    // 20, where a tiny slip of the finger would swing the bearing widely.
    for (Vector2 p : {Vector2(219, 200), Vector2(200, 181), Vector2(186, 214), Vector2(200, 200)}) {
        wheel->UpdateMe(Moved(0, p));
        EXPECT_EQ(wheel->wheelAngle, 0.0f) << p.x << ", " << p.y;
        EXPECT_FALSE(std::isnan(wheel->wheelTempAngle));
    }
    wheel->UpdateMe(Moved(0, At(3)));
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 1e-3f) << "from the centre's bearing (up) to 3 o'clock";
    EXPECT_TRUE(std::isfinite(wheel->position));
}

TEST_F(Wheel, LetGoItSpinsBackAt800DegreesASecondWhileItsPositionReadsZero) {
    wheel->UpdateMe(Began(0, At(12)));
    for (int h : {3, 6, 9}) wheel->UpdateMe(Moved(0, At(h)));
    wheel->UpdateMe(Ended(0, At(9)));
    EXPECT_FLOAT_EQ(wheel->position, 1.0f) << "computed from the release touch";
    Frame();
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 250.0f) << "no return while the release is unread";
    // Steering goes straight at once, though the wheel itself is still turned and needs more
    // frames to come back.
    wheel->ResetPad();
    EXPECT_EQ(wheel->position, 0.0f);
    // Ten frames are 1/6 s, which takes off 133.3 degrees and leaves 116.7. The whole way back
    // needs 250 / 800 = 0.3125 s, or 18.75 frames, so the 19th frame would overshoot and is
    // stopped at 0.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(wheel->wheelAngle, 250.0f - 800.0f / 6.0f, 1e-2f);
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_EQ(wheel->wheelAngle, 0.0f) << "lands exactly on straight after 0.31 s";
}

// ---- the stick and the lever, not on the driving screen ----------------------------------

TEST_F(TouchControls, StickKnobStaysInItsCircleAndThePositionEasesTowardsTheFinger) {
    Frame();  // a frame time to follow with
    auto* stick = Make<GuiPadXY>({0, 0, 300, 200}, true);  // centre (150, 100), knob 100, radius 100
    EXPECT_EQ(stick->MobilePadRect, Rect(100, 50, 100, 100));
    stick->UpdateMe(Began(0, {160, 100}));
    // The finger is 300 px from the centre and the knob's centre is held at 100 px, so its left
    // edge is 150 + 100 - 50 = 200.
    stick->UpdateMe(Moved(0, {450, 100}));
    EXPECT_EQ(stick->MobilePadRect, Rect(200, 50, 100, 100)) << "held to the circle";
    EXPECT_EQ(stick->targetPosition, Vector2(1.0f, 0.0f));
    // Two touches were handled, each moving the position by a fixed 4 / 60, which gives 0.133
    // although the target is already 1.
    EXPECT_NEAR(stick->position.x, 2.0f * 4.0f / 60.0f, 1e-6f) << "eased, a step per touch, not jumped";
    stick->UpdateMe(Ended(0, {450, 100}));
    EXPECT_EQ(stick->MobilePadRect, Rect(100, 50, 100, 100));
}

TEST_F(TouchControls, LeverTakesPressesJustBelowItAndMapsAboveTheZeroLine) {
    talon::GameObject* ground = talon::GameObject::Create("ground");
    talon::GameObject* fly = talon::GameObject::Create("fly");
    auto* lever = Make<GuiPadThrotle>({0, 100, 50, 200}, true);
    lever->PadGround = ground->AddComponent<talon::ScreenTexture>();
    lever->PadFly = fly->AddComponent<talon::ScreenTexture>();
    // The press area reaches a fifth of the lever's height, 40 px, below the picture and still
    // ends at its top, 300. The zero line lies the same 40 px above the picture's bottom, at 140,
    // which leaves 160 px for forward throttle.
    EXPECT_NEAR(lever->VirtualTouchRect.y, 60.0f, 1e-4f);
    EXPECT_NEAR(lever->VirtualTouchRect.height, 240.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lever->PositionY0, 140.0f);
    EXPECT_FLOAT_EQ(lever->SizeYTop, 160.0f);
    lever->UpdateMe(Began(0, {25, 70}));
    EXPECT_EQ(lever->status, Config::touchDown) << "under the picture, inside the press area";
    // Measured from the zero line: (220 - 140) / 160 = 0.5.
    lever->UpdateMe(Moved(0, {25, 220}));
    EXPECT_FLOAT_EQ(lever->targetPosition.y, 0.5f);
    lever->ThrottleCmdSet(1.0f);
    EXPECT_NEAR(lever->MobilePadRect.y, 140 + 160 - 0.086f * 200 / 2, 1e-3f);
    // Negative commands do not use the forward scale, by which -0.3 would lie 48 px below the zero
    // line. The knob goes 20 px down, less half its own height of 17.2 px.
    lever->ThrottleCmdSet(-0.3f);
    EXPECT_NEAR(lever->MobilePadRect.y, 140 - 20 - 0.086f * 200 / 2, 1e-3f) << "one reverse notch";
    lever->ThrottleCmdSwitch(false);
    EXPECT_FALSE(lever->PadGround->enabled());
    EXPECT_TRUE(lever->PadFly->enabled());
}

}  // namespace
