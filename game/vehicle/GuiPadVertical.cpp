/*
 * Turns an up-and-down drag into a value and a moving knob. StartMe must measure the track before
 * the knob can be placed. During a touch followFinger moves the knob and afterTouch sets position
 * without easing. Letting go recentres just the knob; position returns to 0 in resetControl, in
 * one step.
 */
#include "game/vehicle/GuiPadVertical.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

void GuiPadVertical::StartMe() {
    if (talon::ScreenTexture* picture = image()) setZone(ScreenRectOf(*picture));
    // A track 100 wide and 300 high at y = 0 gives a knob side of 80, a rest y of 110 and limits
    // of 0 and 220.
    const float s = touchZone.width * 0.8f;
    mobilePadWidth = s;
    mobilePadWidthDIV2 = s * 0.5f;
    mobilePadYcenter = guiCenter.y - s * 0.5f;
    mobilePadYbot = touchZone.y;
    // The limits are for the knob's bottom edge, so its side is taken off the top end.
    mobilePadYtop = touchZone.y + touchZone.height - s;
    MobilePadRect = talon::Rect(guiCenter.x - s * 0.5f, mobilePadYcenter, s, s);
    moveKnob(mobilePadYcenter);
    isActive = true;
}

// The knob is centred on the finger, then limited. With a side of 80 and limits 0 and 220, a
// finger at 290 asks for 250 and gets 220; one at 10 asks for -30 and gets 0.
void GuiPadVertical::followFinger(const talon::Touch& touch) {
    // Not Clamp: on a zone too short for its knob the bottom wins, as the knob's top would.
    moveKnob(std::max(mobilePadYbot, std::min(touch.position.y - mobilePadWidthDIV2, mobilePadYtop)));
}

void GuiPadVertical::onRelease(const talon::Touch&) { moveKnob(mobilePadYcenter); }

void GuiPadVertical::afterTouch(const talon::Touch& touch) {
    // Taken from the finger, not the limited knob, so the value can still change while the knob
    // rests against an end.
    targetPosition = normalised(touch.position);
    position = targetPosition;
}

// mobilePadWidth is 0 until StartMe has run, so a reset before that clears the values but leaves
// the knob alone.
void GuiPadVertical::resetControl() {
    TouchPad::resetControl();
    position = targetPosition = talon::Vector2(0.0f);
    // A slider switched off under a finger would otherwise keep its knob where it was.
    if (mobilePadWidth > 0.0f) moveKnob(mobilePadYcenter);
}

void GuiPadVertical::moveKnob(float y) {
    // Just y changes; x and the size stay as StartMe set them, and the rectangle is kept up to
    // date even without a knob picture.
    MobilePadRect.y = y;
    if (talon::ScreenTexture* knob = childPicture(guiMobilePad)) PlaceAt(*knob, MobilePadRect);
}

TALON_REGISTER(GuiPadVertical, talon::TypeBuilder<GuiPadVertical>("GuiPadVertical")
                                   .base("TouchPad")
                                   .field("position", &GuiPadVertical::position)
                                   .field("targetPosition", &GuiPadVertical::targetPosition)
                                   .field("guiMobilePad", &GuiPadVertical::guiMobilePad)
                                   .field("MobilePadRect", &GuiPadVertical::MobilePadRect)
                                   .field("mobilePadWidth", &GuiPadVertical::mobilePadWidth)
                                   .field("mobilePadWidthDIV2", &GuiPadVertical::mobilePadWidthDIV2)
                                   .field("mobilePadYcenter", &GuiPadVertical::mobilePadYcenter)
                                   .field("mobilePadYtop", &GuiPadVertical::mobilePadYtop)
                                   .field("mobilePadYbot", &GuiPadVertical::mobilePadYbot));
