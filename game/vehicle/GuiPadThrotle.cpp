/*
 * Measures the lever in StartMe, then turns the finger's height into a target that position.y
 * follows in steps. The knob is drawn at position, not at the finger, so it trails behind a quick
 * move. VirtualTouchRect decides where a press is accepted, while the travel is measured on
 * touchZone. ThrottleCmdSet skips the easing and moves value and knob at once.
 */
#include "game/vehicle/GuiPadThrotle.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Utils.h"

void GuiPadThrotle::StartMe() {
    if (talon::ScreenTexture* picture = image()) setZone(ScreenRectOf(*picture));
    const talon::Rect& zone = touchZone;
    // The rectangle grows downwards and keeps its top: a zone at y = 50 and 100 high gives a press
    // area from 30 to 150.
    VirtualTouchRect = talon::Rect(zone.x, zone.y - 0.2f * zone.height, zone.width, 1.2f * zone.height);
    // For that same zone the travel is 80 above and 20 below, the zero line is at 70, the knob is
    // 8.6 high and its rest y is 65.7.
    SizeYTop = 0.8f * zone.height;
    SizeYBot = zone.height - SizeYTop;
    PositionY0 = zone.y + SizeYBot;
    mobilePadHeight = 0.086f * zone.height;
    mobilePadHeightDIV2 = mobilePadHeight * 0.5f;
    mobilePadYcenter = PositionY0 - mobilePadHeightDIV2;
    MobilePadRect = talon::Rect(zone.x, mobilePadYcenter, zone.width, mobilePadHeight);
    position = targetPosition = talon::Vector2(0.0f);
    placeKnob(0.0f);
    isActive = true;
}

void GuiPadThrotle::ThrottleCmdSwitch(bool ground) {
    // The two pictures get opposite states, so one replaces the other; an unset one is skipped.
    if (PadGround) PadGround->setEnabled(ground);
    if (PadFly) PadFly->setEnabled(!ground);
}

void GuiPadThrotle::ThrottleCmdSet(float y) {
    // The value is taken as given, and targetPosition is left alone, so a later touch eases
    // position towards its own target again.
    position.y = y;
    placeKnob(y);
}

void GuiPadThrotle::afterTouch(const talon::Touch& touch) {
    // A zero-height lever has no travel: leave the target where it was rather than divide by 0.
    if (touch.position.y >= PositionY0 && SizeYTop > 0.0f)
        targetPosition.y = talon::Clamp((touch.position.y - PositionY0) / SizeYTop, 0.0f, 1.0f);
    // This runs even when the target did not change, so position goes on closing in on it. With
    // the zero line at 70 and a travel of 80, a finger at 110 sets a target of 0.5; a frame of
    // 0.02 s gives a step of 0.06.
    position.y = Utils::SmoothFollow(position.y, targetPosition.y, FOLLOW_SPEED * talon::Time::deltaTime);
}

void GuiPadThrotle::placeKnob(float value) {
    // With the numbers above, 0.5 puts the knob's bottom edge at 70 + 40 - 4.3 = 105.7. A negative
    // value of whatever size gives 70 - 10 - 4.3 = 55.7, centred in the lower part.
    MobilePadRect.y = value >= 0.0f ? PositionY0 + SizeYTop * value - mobilePadHeightDIV2
                                    : PositionY0 - 0.5f * SizeYBot - mobilePadHeightDIV2;
    if (talon::ScreenTexture* knob = childPicture(guiMobilePad)) PlaceAt(*knob, MobilePadRect);
}

TALON_REGISTER(GuiPadThrotle, talon::TypeBuilder<GuiPadThrotle>("GuiPadThrotle")
                                  .base("TouchPad")
                                  .field("position", &GuiPadThrotle::position)
                                  .field("targetPosition", &GuiPadThrotle::targetPosition)
                                  .field("guiMobilePad", &GuiPadThrotle::guiMobilePad)
                                  .field("PadGround", &GuiPadThrotle::PadGround)
                                  .field("PadFly", &GuiPadThrotle::PadFly)
                                  .field("MobilePadRect", &GuiPadThrotle::MobilePadRect)
                                  .field("VirtualTouchRect", &GuiPadThrotle::VirtualTouchRect)
                                  .field("PositionY0", &GuiPadThrotle::PositionY0)
                                  .field("SizeYTop", &GuiPadThrotle::SizeYTop)
                                  .field("SizeYBot", &GuiPadThrotle::SizeYBot)
                                  .field("mobilePadHeight", &GuiPadThrotle::mobilePadHeight)
                                  .field("mobilePadHeightDIV2", &GuiPadThrotle::mobilePadHeightDIV2)
                                  .field("mobilePadYcenter", &GuiPadThrotle::mobilePadYcenter)
                                  .method("ThrottleCmdSwitch", &GuiPadThrotle::ThrottleCmdSwitch)
                                  .method("ThrottleCmdSet", &GuiPadThrotle::ThrottleCmdSet));
