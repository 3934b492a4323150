// The left/right steering slider ("RightPad"): a horizontal track whose knob follows the
// finger; position x runs from -1 at the left edge to +1 at the right. Once let go, the
// position fades back to 0 by itself (about 0.2 s from full lock), so steering eases out.
#pragma once

#include "game/vehicle/TouchPad.h"

class GuiPadHorizontale : public TouchPad {
public:
    talon::Vector2 position{0.0f};
    talon::Vector2 targetPosition{0.0f};
    talon::Ref<talon::ScreenTexture> guiMobilePad;  // the knob: child "MobilePad" if unset
    talon::Rect MobilePadRect;
    float mobilePadWidth = 0.0f;  // the knob is square
    float mobilePadWidthDIV2 = 0.0f;
    float mobilePadXcenter = 0.0f;  // knob x at rest
    float mobilePadXleft = 0.0f;
    float mobilePadXright = 0.0f;

    static constexpr float RETURN_SPEED = 5.0f;  // position units per second

    void StartMe() override;

protected:
    void Update() override;
    void onPress(const talon::Touch& touch) override { followFinger(touch); }
    void onMove(const talon::Touch& touch) override { followFinger(touch); }
    void onRelease(const talon::Touch&) override;
    void afterTouch(const talon::Touch& touch) override;
    // Keeps position: the fade-out carries on after the router's reset.
    void resetControl() override;

private:
    void followFinger(const talon::Touch& touch);
    void moveKnob(float x);
};
