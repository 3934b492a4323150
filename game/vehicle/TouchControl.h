// The common ground of the on-screen touch controls: each owns a rectangle of the screen,
// follows at most one finger (by its id) and exposes a status the input routers read once a
// frame. Members supply the press, move and release actions and their own reset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/ui/ScreenTexture.h"

class TouchControl : public talon::Component {
public:
    int lastFingerId = -1;    // the finger that owns the control, -1 when free
    talon::Rect touchZone;    // pixels, origin bottom-left: where a new finger is accepted
    int status = 0;           // Config::touchNone / touchDown / touchMove / touchUp
    bool isActive = false;    // set by StartMe
    talon::Ref<talon::ScreenTexture> myGui;  // the control's picture (found on its object if unset)

    // Takes the control's geometry from its picture (the layout has placed it) and arms it.
    virtual void StartMe() = 0;
    // Offers one touch of the frame; the routers call it for every touch, in touch order.
    void UpdateMe(const talon::Touch& touch);
    // An inactive control ignores touches and lets go of its finger at once.
    void setActive(bool active);

    talon::ScreenTexture* image();

    // Where a screen texture shows on the current screen, and how to put it at a screen
    // rectangle whatever its anchor, so that a zone taken from a picture is where it is seen.
    static talon::Rect ScreenRectOf(const talon::ScreenTexture& picture);
    static void PlaceAt(talon::ScreenTexture& picture, const talon::Rect& screenRect);

protected:
    virtual bool acceptsPress(const talon::Vector2& position) const { return touchZone.Contains(position); }
    virtual void onPress(const talon::Touch&) {}
    virtual void onMove(const talon::Touch&) {}
    virtual void onRelease(const talon::Touch&) {}
    // After every accepted touch (press, move or release): pads work out their position.
    virtual void afterTouch(const talon::Touch&) {}
    // Status none, no finger, and the member's own clearing.
    virtual void resetControl();
};
