// A throttle lever with a zero line a fifth of the way up: above it the lever sets 0 .. 1,
// which the position follows gently; below it the knob shows "reverse". Its press area
// reaches a little under the picture. Not on the driving screen.
#pragma once

#include "game/vehicle/TouchPad.h"

class GuiPadThrotle : public TouchPad {
public:
    talon::Vector2 position{0.0f};
    talon::Vector2 targetPosition{0.0f};
    talon::Ref<talon::ScreenTexture> guiMobilePad;  // the knob: child "MobilePad" if unset
    talon::Ref<talon::ScreenTexture> PadGround;     // the lever's picture when driving
    talon::Ref<talon::ScreenTexture> PadFly;        // and when flying
    talon::Rect MobilePadRect;
    talon::Rect VirtualTouchRect;  // the press area, pixels, origin bottom-left
    float PositionY0 = 0.0f;       // the zero line
    float SizeYTop = 0.0f;         // travel above the zero line
    float SizeYBot = 0.0f;         // below it
    float mobilePadHeight = 0.0f;
    float mobilePadHeightDIV2 = 0.0f;
    float mobilePadYcenter = 0.0f;  // knob y at rest

    static constexpr float FOLLOW_SPEED = 3.0f;  // position units per second

    void StartMe() override;
    // Shows the ground picture when true, the flying one otherwise.
    void ThrottleCmdSwitch(bool ground);
    // Sets the lever from outside (position y) and moves the knob to match.
    void ThrottleCmdSet(float y);

protected:
    bool acceptsPress(const talon::Vector2& p) const override { return VirtualTouchRect.Contains(p); }
    void onPress(const talon::Touch&) override { placeKnob(position.y); }
    void onMove(const talon::Touch&) override { placeKnob(position.y); }
    void afterTouch(const talon::Touch& touch) override;

private:
    void placeKnob(float value);
};
