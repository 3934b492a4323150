// A two-axis stick: the knob follows the finger inside a circle around the zone's centre
// and the position eases towards where the finger points (-1 .. +1 on each axis). Not on
// the driving screen; kept for layouts that want a thumbstick.
#pragma once

#include "game/vehicle/TouchPad.h"

class GuiPadXY : public TouchPad {
public:
    talon::Vector2 position{0.0f};
    talon::Vector2 targetPosition{0.0f};
    talon::Ref<talon::ScreenTexture> guiMobilePad;   // the knob: child "MobilePad" if unset
    talon::Ref<talon::ScreenTexture> guiMobileTige;  // the stick's stem picture, scene data
    talon::Rect MobilePadRect;
    float mobilePadWidth = 0.0f;  // the knob is square
    float mobilePadWidthDIV2 = 0.0f;
    talon::Vector2 cercleMobilePad{0.0f};  // centre of the knob's circle
    float cercleMobilePadRayon = 0.0f;     // its radius

    static constexpr float FOLLOW_SPEED = 4.0f;  // position units per second

    void StartMe() override;

protected:
    void onPress(const talon::Touch& touch) override { followFinger(touch); }
    void onMove(const talon::Touch& touch) override { followFinger(touch); }
    void onRelease(const talon::Touch&) override { placeKnob(cercleMobilePad); }
    void afterTouch(const talon::Touch& touch) override;
    void resetControl() override;

private:
    void followFinger(const talon::Touch& touch);
    void placeKnob(const talon::Vector2& knobCentre);
};
