/*
 * Takes the zone from the pad's picture, then turns touches into position and zeroes it on reset.
 */
#include "game/vehicle/GuiPad.h"

#include "engine/core/Registry.h"

void GuiPad::StartMe() {
    if (talon::ScreenTexture* picture = image()) setZone(ScreenRectOf(*picture));
    isActive = true;
}

void GuiPad::afterTouch(const talon::Touch& touch) { position = Normalize ? normalised(touch.position) : touch.position; }

void GuiPad::resetControl() {
    TouchPad::resetControl();
    // With Normalize this means the centre; in raw mode it is a pixel position like others.
    position = talon::Vector2(0.0f);
}

TALON_REGISTER(GuiPad, talon::TypeBuilder<GuiPad>("GuiPad")
                           .base("TouchPad")
                           .field("Normalize", &GuiPad::Normalize)
                           .field("position", &GuiPad::position));
