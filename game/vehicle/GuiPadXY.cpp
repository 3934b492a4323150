/*
 * Drives a stick whose knob and reported value take separate paths from the same finger.
 * followFinger puts the knob straight under the finger, held inside a circle, while afterTouch
 * eases position towards the finger's normalised place. Release recentres the knob, and
 * resetControl clears the values too. StartMe has to set the circle and the knob size first.
 */
#include "game/vehicle/GuiPadXY.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Utils.h"

void GuiPadXY::StartMe() {
    if (talon::ScreenTexture* picture = image()) setZone(ScreenRectOf(*picture));
    mobilePadWidth = touchZone.width / 3.0f;
    mobilePadWidthDIV2 = mobilePadWidth * 0.5f;
    cercleMobilePad = guiCenter;
    // The radius is half the zone's height, so in a wide zone the circle does not reach the sides.
    cercleMobilePadRayon = touchZoneHDiv2;
    // The corner is a placeholder until placeKnob fills in x and y.
    MobilePadRect = talon::Rect(0.0f, 0.0f, mobilePadWidth, mobilePadWidth);
    placeKnob(cercleMobilePad);
    position = targetPosition = talon::Vector2(0.0f);
    isActive = true;
}

void GuiPadXY::followFinger(const talon::Touch& touch) {
    talon::Vector2 offset = touch.position - cercleMobilePad;
    const float length = glm::length(offset);
    // Scaling the whole offset keeps its direction: with a radius of 150, (120, 160) is 200 long
    // and becomes (90, 120). The centre itself, with length 0, does not reach the division.
    if (length > cercleMobilePadRayon) offset *= cercleMobilePadRayon / length;
    placeKnob(cercleMobilePad + offset);
}

void GuiPadXY::afterTouch(const talon::Touch& touch) {
    // The target uses the finger's own place, not the point limited to the circle.
    targetPosition = normalised(touch.position);
    const float step = FOLLOW_SPEED * talon::Time::deltaTime;
    // The axes ease separately with the same step, 0.08 for a frame of 0.02 s, so the shorter one
    // can arrive first.
    position.x = Utils::SmoothFollow(position.x, targetPosition.x, step);
    position.y = Utils::SmoothFollow(position.y, targetPosition.y, step);
}

void GuiPadXY::resetControl() {
    TouchPad::resetControl();
    // Clearing both makes the next touch ease from the centre and not from the old value.
    position = targetPosition = talon::Vector2(0.0f);
    if (mobilePadWidth > 0.0f) placeKnob(cercleMobilePad);
}

void GuiPadXY::placeKnob(const talon::Vector2& knobCentre) {
    // The rectangle is kept by its corner, so half the side is taken off the centre.
    MobilePadRect.x = knobCentre.x - mobilePadWidthDIV2;
    MobilePadRect.y = knobCentre.y - mobilePadWidthDIV2;
    if (talon::ScreenTexture* knob = childPicture(guiMobilePad)) PlaceAt(*knob, MobilePadRect);
}

TALON_REGISTER(GuiPadXY, talon::TypeBuilder<GuiPadXY>("GuiPadXY")
                             .base("TouchPad")
                             .field("position", &GuiPadXY::position)
                             .field("targetPosition", &GuiPadXY::targetPosition)
                             .field("guiMobilePad", &GuiPadXY::guiMobilePad)
                             .field("guiMobileTige", &GuiPadXY::guiMobileTige)
                             .field("MobilePadRect", &GuiPadXY::MobilePadRect)
                             .field("mobilePadWidth", &GuiPadXY::mobilePadWidth)
                             .field("mobilePadWidthDIV2", &GuiPadXY::mobilePadWidthDIV2)
                             .field("cercleMobilePad", &GuiPadXY::cercleMobilePad)
                             .field("cercleMobilePadRayon", &GuiPadXY::cercleMobilePadRayon));
