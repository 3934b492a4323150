// The pads among the touch controls: a zone with its centre and half sizes, from which a
// touch gives a position normalised to -1 .. +1 on each axis.
#pragma once

#include "engine/math/Vector.h"
#include "game/vehicle/TouchControl.h"

class TouchPad : public TouchControl {
public:
    talon::Vector2 guiCenter{0.0f};  // centre of touchZone
    float touchZoneWDiv2 = 0.0f;
    float touchZoneHDiv2 = 0.0f;

    // The routers call it once they have read a released status.
    void ResetPad() { resetControl(); }

protected:
    void setZone(const talon::Rect& zone);
    // (touch - centre) / half size, each axis clamped to -1 .. +1 (0 on a flat zone).
    talon::Vector2 normalised(const talon::Vector2& position) const;
    // The picture in `slot`, or else the one on the child object of that name (the knob).
    talon::ScreenTexture* childPicture(talon::Ref<talon::ScreenTexture>& slot, const char* childName = "MobilePad");
};
