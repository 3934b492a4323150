#include "game/vehicle/GuiButton.h"

#include "engine/core/Registry.h"

void GuiButton::StartMe() {
    // The picture's rectangle shifted by its object's anchor: where it shows on screen.
    if (talon::ScreenTexture* picture = image()) touchZone = ScreenRectOf(*picture);
    isActive = true;
}

TALON_REGISTER(GuiButton, talon::TypeBuilder<GuiButton>("GuiButton")
                              .base("TouchControl")
                              .method("ResetButton", &GuiButton::ResetButton));
