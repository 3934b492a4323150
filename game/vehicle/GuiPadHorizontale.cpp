/*
 * Turns a sideways drag into a steering value and a moving knob, which are handled apart. StartMe
 * has to run first, as it measures the limits the knob is held to. During a touch followFinger
 * places the knob and afterTouch sets position; on release the knob jumps to its rest place while
 * Update fades position.x.
 */
#include "game/vehicle/GuiPadHorizontale.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"

void GuiPadHorizontale::StartMe() {
    if (talon::ScreenTexture* picture = image()) setZone(ScreenRectOf(*picture));
    // A track 300 wide and 100 high at x = 0 gives a knob side of 80, a rest x of 110 and limits
    // of 0 and 220.
    const float s = touchZone.height * 0.8f;
    mobilePadWidth = s;
    mobilePadWidthDIV2 = s * 0.5f;
    mobilePadXcenter = guiCenter.x - s * 0.5f;
    mobilePadXleft = touchZone.x;
    // The limits are for the knob's left edge, so its side is taken off the right end.
    mobilePadXright = touchZone.x + touchZone.width - s;
    MobilePadRect = talon::Rect(mobilePadXcenter, guiCenter.y - s * 0.5f, s, s);
    moveKnob(mobilePadXcenter);
    isActive = true;
}

void GuiPadHorizontale::Update() {
    // Any other status holds position.x where it is.
    if (status != Config::touchNone || talon::Approximately(position.x, 0.0f)) return;
    position.x = talon::MoveTowards(position.x, 0.0f, RETURN_SPEED * talon::Time::deltaTime);
}

void GuiPadHorizontale::followFinger(const talon::Touch& touch) {
    // Half the side is taken off to centre the knob on the finger. With limits 0 and 220 and a
    // side of 80, a finger at 290 asks for 250 and gets 220. If the track is narrower than the
    // knob, the left limit wins.
    moveKnob(std::max(mobilePadXleft, std::min(touch.position.x - mobilePadWidthDIV2, mobilePadXright)));
}

void GuiPadHorizontale::onRelease(const talon::Touch&) { moveKnob(mobilePadXcenter); }

void GuiPadHorizontale::afterTouch(const talon::Touch& touch) {
    // Taken from the finger, not the limited knob, so steering can still grow after the knob has
    // reached its end.
    targetPosition = normalised(touch.position);
    position = targetPosition;
}

void GuiPadHorizontale::resetControl() {
    TouchPad::resetControl();
    targetPosition = talon::Vector2(0.0f);
    // The width is 0 until StartMe has measured the track, so an earlier reset does not move the
    // knob.
    if (mobilePadWidth > 0.0f) moveKnob(mobilePadXcenter);
}

void GuiPadHorizontale::moveKnob(float x) {
    MobilePadRect.x = x;
    if (talon::ScreenTexture* knob = childPicture(guiMobilePad)) PlaceAt(*knob, MobilePadRect);
}

TALON_REGISTER(GuiPadHorizontale, talon::TypeBuilder<GuiPadHorizontale>("GuiPadHorizontale")
                                      .base("TouchPad")
                                      .field("position", &GuiPadHorizontale::position)
                                      .field("targetPosition", &GuiPadHorizontale::targetPosition)
                                      .field("guiMobilePad", &GuiPadHorizontale::guiMobilePad)
                                      .field("MobilePadRect", &GuiPadHorizontale::MobilePadRect)
                                      .field("mobilePadWidth", &GuiPadHorizontale::mobilePadWidth)
                                      .field("mobilePadWidthDIV2", &GuiPadHorizontale::mobilePadWidthDIV2)
                                      .field("mobilePadXcenter", &GuiPadHorizontale::mobilePadXcenter)
                                      .field("mobilePadXleft", &GuiPadHorizontale::mobilePadXleft)
                                      .field("mobilePadXright", &GuiPadHorizontale::mobilePadXright));
