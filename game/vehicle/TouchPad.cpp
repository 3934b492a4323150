/*
 * Adds to a touch control the geometry that turns a finger's position into a joystick-like value.
 * setZone stores the zone with its centre and half sizes, and normalised divides by those, so
 * setZone has to run first.
 */
#include "game/vehicle/TouchPad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

// Change the zone through here: setting touchZone alone would leave presses tested against one
// rectangle and positions measured from another.
void TouchPad::setZone(const talon::Rect& zone) {
    touchZone = zone;
    guiCenter = zone.center();
    touchZoneWDiv2 = zone.width * 0.5f;
    touchZoneHDiv2 = zone.height * 0.5f;
}

// For a zone from x 0 to 200, a touch at 150 gives 0.5, and one at 260, slid outside, is held at
// 1.
talon::Vector2 TouchPad::normalised(const talon::Vector2& position) const {
    // A zone of no size would divide by zero; it has no off-centre positions to report.
    auto axis = [](float offset, float half) { return half > 0.0f ? talon::Clamp(offset / half, -1.0f, 1.0f) : 0.0f; };
    return {axis(position.x - guiCenter.x, touchZoneWDiv2), axis(position.y - guiCenter.y, touchZoneHDiv2)};
}

talon::ScreenTexture* TouchPad::childPicture(talon::Ref<talon::ScreenTexture>& slot, const char* childName) {
    // The child is searched for just while the slot is empty; with no such child the result stays
    // null.
    if (!slot)
        if (talon::Transform* child = transform()->Find(childName))
            slot = child->gameObject()->GetComponent<talon::ScreenTexture>();
    return slot.get();
}

TALON_REGISTER(TouchPad, talon::TypeBuilder<TouchPad>("TouchPad")
                             .base("TouchControl")
                             .field("guiCenter", &TouchPad::guiCenter)
                             .field("touchZoneWDiv2", &TouchPad::touchZoneWDiv2)
                             .field("touchZoneHDiv2", &TouchPad::touchZoneHDiv2)
                             .method("ResetPad", &TouchPad::ResetPad));
