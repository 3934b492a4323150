/*
 * Adds up the changes in the finger's bearing to turn a wheel. onPress stores the first bearing,
 * onMove adds the difference to wheelAngle and stores the new one, and afterTouch turns the angle
 * into position. Once the status is touchNone, Update unwinds wheelAngle, while resetControl
 * zeroes position at once. Touches are measured from guiCenter with y upwards; OnGUI draws around
 * wheelCenter with y downwards.
 */
#include "game/vehicle/GuiSteerWheel.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"

void GuiSteerWheel::StartMe() {
    const float screenHeight = static_cast<float>(talon::Screen::height);
    if (talon::ScreenTexture* picture = image()) {
        setZone(ScreenRectOf(*picture));
        // OnGUI draws with this texture, since the picture is disabled below.
        wheelTexture = picture->texture;
        // The component draws the wheel itself, turned; the flat picture would sit under it.
        picture->setEnabled(false);
    }
    // Flips y for GUI space: on a screen 1080 high, a zone at y = 100 and 300 high has its centre
    // at 1080 - 100 - 150 = 830 from the top, and its top edge at 680.
    wheelCenter = {touchZone.x + touchZoneWDiv2, screenHeight - touchZone.y - touchZoneHDiv2};
    wheelPosition = talon::Rect(touchZone.x, screenHeight - touchZone.y - touchZone.height, touchZone.width,
                                touchZone.height);
    wheelAngle = 0.0f;
    isActive = true;
}

float GuiSteerWheel::BearingOf(const talon::Vector2& point) const {
    const talon::Vector2 d = point - guiCenter;
    // atan2(0, 0) is 0 on every platform we build for, but say so rather than rely on it.
    if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
    // x comes first so that 0 is up and angles grow clockwise: a point straight to the right gives
    // 90, to the left -90, and below 180.
    return std::atan2(d.x, d.y) * talon::Rad2Deg;
}

// The press just records where the finger is, so the wheel does not jump to it, and a wheel caught
// while spinning back goes on from its current angle.
void GuiSteerWheel::onPress(const talon::Touch& touch) { wheelTempAngle = BearingOf(touch.position); }

void GuiSteerWheel::onMove(const talon::Touch& touch) {
    const float bearing = BearingOf(touch.position);
    if (glm::length(touch.position - guiCenter) > touchZone.width * DEAD_RADIUS) {
        // The difference goes the short way round: from 170 to -170 it is +20, not -340.
        wheelAngle += talon::DeltaAngle(wheelTempAngle, bearing);
        // Turning past the stop is not stored up, so turning back takes effect at once.
        wheelAngle = talon::Clamp(wheelAngle, -maximumAngle, maximumAngle);
    }
    // Stored inside the dead radius as well; otherwise the first move out of it would add the
    // whole change made near the centre.
    wheelTempAngle = bearing;
}

void GuiSteerWheel::afterTouch(const talon::Touch&) {
    // A wheel at 125 of 250 degrees gives 0.5; a maximum of 0 gives 0 and avoids the division.
    position = maximumAngle != 0.0f ? wheelAngle / maximumAngle : 0.0f;
}

void GuiSteerWheel::resetControl() {
    TouchPad::resetControl();
    position = 0.0f;  // the drawn wheel keeps turning back on its own
}

void GuiSteerWheel::Update() {
    if (status != Config::touchNone || talon::Approximately(wheelAngle, 0.0f)) return;
    // At 800 degrees per second a frame of 0.02 s takes off 16, and full lock unwinds in about
    // 0.31 s.
    wheelAngle = talon::MoveTowards(wheelAngle, 0.0f, wheelFreeSpeed * talon::Time::deltaTime);
}

void GuiSteerWheel::OnGUI() {
    // The matrix and colour are shared GUI state, put back below so that later drawing is neither
    // turned nor tinted.
    const talon::Matrix4 saved = talon::GUI::matrix;
    const talon::Color savedColor = talon::GUI::color;
    talon::GUIUtility::RotateAroundPivot(wheelAngle, wheelCenter);
    talon::GUI::color = colorAlpha;
    talon::GUI::DrawTexture(wheelPosition, wheelTexture);
    talon::GUI::matrix = saved;
    talon::GUI::color = savedColor;
}

TALON_REGISTER(GuiSteerWheel, talon::TypeBuilder<GuiSteerWheel>("GuiSteerWheel")
                                  .base("TouchPad")
                                  .field("maximumAngle", &GuiSteerWheel::maximumAngle)
                                  .field("wheelFreeSpeed", &GuiSteerWheel::wheelFreeSpeed)
                                  .field("wheelTexture", &GuiSteerWheel::wheelTexture)
                                  .field("wheelAngle", &GuiSteerWheel::wheelAngle)
                                  .field("wheelPosition", &GuiSteerWheel::wheelPosition)
                                  .field("wheelTempAngle", &GuiSteerWheel::wheelTempAngle)
                                  .field("wheelCenter", &GuiSteerWheel::wheelCenter)
                                  .field("colorAlpha", &GuiSteerWheel::colorAlpha)
                                  .field("Normalize", &GuiSteerWheel::Normalize)
                                  .field("position", &GuiSteerWheel::position));
