// The keyboard, mouse and gamepad input router: the named axes drive and steer, the left
// mouse button opens and closes the whole map or drags the view in the camera area, and the
// "Brake" button switches the light bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DrivingCommands;
class GuiButtonRect;
class GuiPad;
class PlayerMove;

class InputClavier : public talon::Component {
public:
    float previousX = 0.0f;  // last mouse sample of a drag, pixels, origin bottom-left
    float previousY = 0.0f;
    // A camera drag is in progress, from a press in the drag area until the button is
    // released anywhere; previousX/Y always hold a sample while it is set.
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.2f;  // degrees of view per pixel of drag
    talon::Ref<GuiPad> padCenterPad;      // "CenterPad"
    talon::Ref<GuiButtonRect> buttonMap;  // "MapButton"
    bool goingMap = false;  // the whole map was opened by a click; the next click closes it

    void StartMe();
    void UpdateMe(PlayerMove* move);
    void UpdateMe(DrivingCommands& commands);

private:
    void routeMouse(DrivingCommands& commands);
};
