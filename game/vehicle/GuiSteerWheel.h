// The on-screen steering wheel ("SteerPad"): turning a finger around its centre turns it,
// up to 250 degrees either way; let go, it spins back to straight. It draws itself, rotated,
// in the immediate GUI, and reports position = wheel angle / maximum angle (-1 .. +1).
#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiTypes.h"
#include "game/vehicle/TouchPad.h"

class GuiSteerWheel : public TouchPad {
public:
    float maximumAngle = 250.0f;    // degrees either way
    float wheelFreeSpeed = 800.0f;  // degrees per second back to straight once let go
    talon::TextureRef wheelTexture;
    float wheelAngle = 0.0f;        // degrees, clockwise positive
    talon::Rect wheelPosition;      // GUI space (origin top-left)
    // The finger's last bearing from the centre: degrees clockwise from the screen's up, in
    // (-180, 180]. A signed bearing rather than the unsigned angle from up, so a finger that
    // passes straight below or above the centre keeps turning the wheel the same way.
    float wheelTempAngle = 0.0f;
    talon::Vector2 wheelCenter{0.0f};  // GUI space
    talon::Color colorAlpha{1.0f, 1.0f, 1.0f, 220.0f / 255.0f};
    bool Normalize = false;         // kept for scene data; the wheel always reports -1 .. +1
    float position = 0.0f;

    // Within this share of the zone's width from the centre a finger does not turn the wheel
    // (the bearing of a finger on the centre means nothing).
    static constexpr float DEAD_RADIUS = 0.1f;

    void StartMe() override;

    // Degrees clockwise from the screen's up of `point` seen from the wheel's centre (both
    // in touch space); 0 for the centre itself.
    float BearingOf(const talon::Vector2& point) const;

protected:
    void Update() override;
    void OnGUI() override;
    void onPress(const talon::Touch& touch) override;
    void onMove(const talon::Touch& touch) override;
    void afterTouch(const talon::Touch& touch) override;
    void resetControl() override;
};
