#include "game/vehicle/InputClavier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/vehicle/PlayerMoveCommands.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPad.h"

void InputClavier::StartMe() {
    if (talon::GameObject* go = talon::GameObject::Find("CenterPad")) padCenterPad = go->GetComponent<GuiPad>();
    if (talon::GameObject* go = talon::GameObject::Find("MapButton")) buttonMap = go->GetComponent<GuiButtonRect>();
}

void InputClavier::UpdateMe(PlayerMove* move) {
    if (!move) return;
    PlayerMoveCommands commands(*move);
    UpdateMe(commands);
}

void InputClavier::UpdateMe(DrivingCommands& commands) {
    commands.Forward(talon::Input::GetAxis("Vertical"));
    commands.Turn(talon::Input::GetAxis("Horizontal"));
    routeMouse(commands);
    if (talon::Input::GetButtonDown("Brake")) commands.Breaks();
}

void InputClavier::routeMouse(DrivingCommands& commands) {
    using talon::Input;
    const talon::Vector2 mouse(Input::mousePosition());
    const bool pressed = Input::GetMouseButtonDown(0);
    if (pressed && goingMap) {
        commands.ShowMap(0);
        goingMap = false;
        return;
    }
    if (pressed && buttonMap && buttonMap->touchZone.Contains(mouse)) {
        commands.ShowMap(1);
        goingMap = true;
        return;
    }
    if (pressed && padCenterPad && padCenterPad->touchZone.Contains(mouse)) {
        previousX = mouse.x;
        previousY = mouse.y;
        leftClick = true;
        commands.ResetView(0);
    } else if (Input::GetMouseButtonUp(0)) {
        leftClick = false;
        commands.ResetView(1);
    }
    if (leftClick) {
        commands.RotateView(-(mouse.y - previousY) * TOUCH_SCALE_FACTOR, (mouse.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = mouse.x;
        previousY = mouse.y;
    }
}

TALON_REGISTER(InputClavier, talon::TypeBuilder<InputClavier>("InputClavier")
                                 .field("previousX", &InputClavier::previousX)
                                 .field("previousY", &InputClavier::previousY)
                                 .field("leftClick", &InputClavier::leftClick)
                                 .field("TOUCH_SCALE_FACTOR", &InputClavier::TOUCH_SCALE_FACTOR)
                                 .field("padCenterPad", &InputClavier::padCenterPad)
                                 .field("buttonMap", &InputClavier::buttonMap)
                                 .field("goingMap", &InputClavier::goingMap)
                                 .method("StartMe", &InputClavier::StartMe));
