/*
 * Starts the button with myRect as its touch zone, where GuiButton measures its picture instead.
 */
#include "game/vehicle/GuiButtonRect.h"

#include "engine/core/Registry.h"

void GuiButtonRect::StartMe() {
    touchZone = myRect;
    isActive = true;
}

TALON_REGISTER(GuiButtonRect, talon::TypeBuilder<GuiButtonRect>("GuiButtonRect")
                                  .base("GuiButton")
                                  .field("myRect", &GuiButtonRect::myRect));
