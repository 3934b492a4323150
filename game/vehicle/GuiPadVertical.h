// The throttle slider ("LeftPad"): a vertical track whose knob ("MobilePad") follows the
// finger up and down; position y runs from -1 at the bottom edge to +1 at the top.
#pragma once

#include "game/vehicle/TouchPad.h"

class GuiPadVertical : public TouchPad {
public:
    talon::Vector2 position{0.0f};
    talon::Vector2 targetPosition{0.0f};
    talon::Ref<talon::ScreenTexture> guiMobilePad;  // the knob: child "MobilePad" if unset
    talon::Rect MobilePadRect;                      // the knob's screen rectangle
    float mobilePadWidth = 0.0f;                    // the knob is square
    float mobilePadWidthDIV2 = 0.0f;
    float mobilePadYcenter = 0.0f;                  // knob y at rest
    float mobilePadYtop = 0.0f;
    float mobilePadYbot = 0.0f;

    void StartMe() override;

protected:
    void onPress(const talon::Touch& touch) override { followFinger(touch); }
    void onMove(const talon::Touch& touch) override { followFinger(touch); }
    void onRelease(const talon::Touch&) override;
    void afterTouch(const talon::Touch& touch) override;
    void resetControl() override;

private:
    void followFinger(const talon::Touch& touch);
    void moveKnob(float y);
};
