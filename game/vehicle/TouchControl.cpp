/*
 * Tracks which finger holds a control and turns its touches into a status and calls to the press,
 * move and release hooks. A press inside the zone claims the control, and later touches with the
 * same id move or release it. After a release the status and the id stay as they are until
 * resetControl clears them, which gives the routers time to read the release.
 */
#include "game/vehicle/TouchControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "game/core/Config.h"

void TouchControl::UpdateMe(const talon::Touch& touch) {
    if (!isActive) return;
    using talon::TouchPhase;
    if (touch.phase == TouchPhase::Began && acceptsPress(touch.position)) {
        // A new finger in the zone always takes the control, even from the one holding it.
        status = Config::touchDown;
        // The previous finger gets no onRelease; its later touches no longer match the id and are
        // ignored.
        lastFingerId = touch.fingerId;
        onPress(touch);
    } else if (touch.fingerId == lastFingerId) {
        // Ownership goes by finger id: a finger that slides out of the zone keeps the control.
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            status = Config::touchMove;
            onMove(touch);
        } else {
            // A phase that is neither a move nor a hold ends up here and counts as a release.
            status = Config::touchUp;
            onRelease(touch);
        }
    } else {
        // Another finger's touch must not reach afterTouch, or it would shift the control's
        // position.
        return;
    }
    // Runs after the hook, so it sees the new status and whatever the hook changed.
    afterTouch(touch);
}

void TouchControl::setActive(bool active) {
    isActive = active;
    // The call is virtual, so a derived control clears its own state too.
    if (!active) resetControl();
}

void TouchControl::resetControl() {
    status = Config::touchNone;
    lastFingerId = -1;
}

talon::ScreenTexture* TouchControl::image() {
    // Looked up on first use and kept; the result is null while the object has no such picture.
    if (!myGui) myGui = GetComponent<talon::ScreenTexture>();
    return myGui.get();
}

talon::Rect TouchControl::ScreenRectOf(const talon::ScreenTexture& picture) { return picture.GetScreenRect(); }

void TouchControl::PlaceAt(talon::ScreenTexture& picture, const talon::Rect& screenRect) {
    const talon::Vector3 anchor = picture.transform()->position();
    // The inset counts pixels from the anchor, which is a fraction of the screen. With anchor x
    // 0.5 on a screen 800 wide, a target x of 500 needs an inset of 100.
    picture.pixelInset = talon::Rect(screenRect.x - anchor.x * static_cast<float>(talon::Screen::width),
                                     screenRect.y - anchor.y * static_cast<float>(talon::Screen::height),
                                     screenRect.width, screenRect.height);
}

TALON_REGISTER(TouchControl, talon::TypeBuilder<TouchControl>("TouchControl")
                                 .field("lastFingerId", &TouchControl::lastFingerId)
                                 .field("touchZone", &TouchControl::touchZone)
                                 .field("status", &TouchControl::status)
                                 .field("isActive", &TouchControl::isActive)
                                 .field("myGui", &TouchControl::myGui)
                                 .method("StartMe", &TouchControl::StartMe)
                                 .method("setActive", &TouchControl::setActive));
