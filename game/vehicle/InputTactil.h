// The touch-device input router: each frame it offers every touch to the on-screen controls,
// then turns their states (and, in tilt mode, the device tilt) into the player's driving
// commands. The steering source follows Config::PadMode: 0 tilt, 1 slider, 2 wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DrivingCommands;
class GuiButton;
class GuiButtonRect;
class GuiPad;
class GuiPadHorizontale;
class GuiPadVertical;
class GuiSteerWheel;
class InputGyro;
class PlayerMove;

class InputTactil : public talon::Component {
public:
    talon::Ref<GuiPadVertical> padLeftPad;      // throttle, "LeftPad"
    talon::Ref<GuiPadHorizontale> padRightPad;  // steering slider, "RightPad"
    talon::Ref<GuiSteerWheel> padSteerPad;      // steering wheel, "SteerPad"
    talon::Ref<GuiButtonRect> buttonMap;        // "MapButton"
    talon::Ref<GuiPad> padCenterPad;            // camera drag area, "CenterPad"
    talon::Ref<GuiButton> buttonBreak;          // light bar, "BreakButton"
    float previousX = 0.0f;                     // last sample of the camera drag, pixels
    float previousY = 0.0f;
    // A camera drag has its first sample in previousX/Y. An explicit flag, because any
    // position (the bottom pixel row, the centre line of a normalised area) may be that sample.
    bool isDragging = false;
    float TOUCH_SCALE_FACTOR = 0.2f;  // degrees of view per pixel of drag
    talon::Ref<InputGyro> inGyro;
    bool MapActive = false;  // the whole map is up; the next new touch closes it

    void StartMe();
    void UpdateMe(PlayerMove* move);
    void UpdateMe(DrivingCommands& commands);

private:
    void offerTouches(DrivingCommands& commands);
    void routeThrottle(DrivingCommands& commands);
    void routeSteering(DrivingCommands& commands);
    void routeButtons(DrivingCommands& commands);
    void routeCameraDrag(DrivingCommands& commands);
};
