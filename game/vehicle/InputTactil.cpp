#include "game/vehicle/InputTactil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"
#include "game/vehicle/PlayerMoveCommands.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPad.h"
#include "game/vehicle/GuiPadHorizontale.h"
#include "game/vehicle/GuiPadVertical.h"
#include "game/vehicle/GuiSteerWheel.h"
#include "game/vehicle/InputGyro.h"

namespace {
template <class T>
T* componentOn(const char* objectName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void InputTactil::StartMe() {
    padLeftPad = componentOn<GuiPadVertical>("LeftPad");
    padRightPad = componentOn<GuiPadHorizontale>("RightPad");
    padSteerPad = componentOn<GuiSteerWheel>("SteerPad");
    buttonMap = componentOn<GuiButtonRect>("MapButton");
    padCenterPad = componentOn<GuiPad>("CenterPad");
    buttonBreak = componentOn<GuiButton>("BreakButton");
    inGyro = GetComponent<InputGyro>();
}

void InputTactil::UpdateMe(PlayerMove* move) {
    if (!move) return;
    PlayerMoveCommands commands(*move);
    UpdateMe(commands);
}

void InputTactil::UpdateMe(DrivingCommands& commands) {
    offerTouches(commands);
    if (Config::PadMode == 0 && inGyro) inGyro->UpdateMe();
    routeThrottle(commands);
    routeSteering(commands);
    routeButtons(commands);
    routeCameraDrag(commands);
}

void InputTactil::offerTouches(DrivingCommands& commands) {
    for (const talon::Touch& touch : talon::Input::touches()) {
        // The touch that closes the whole map does not press the map button again, but it
        // still reaches every other control.
        if (MapActive && touch.phase == talon::TouchPhase::Began) {
            commands.ShowMap(0);
            MapActive = false;
        } else if (buttonMap) {
            buttonMap->UpdateMe(touch);
        }
        if (padLeftPad) padLeftPad->UpdateMe(touch);
        if (Config::PadMode == 1 && padRightPad) padRightPad->UpdateMe(touch);
        if (Config::PadMode == 2 && padSteerPad) padSteerPad->UpdateMe(touch);
        if (buttonBreak) buttonBreak->UpdateMe(touch);
        if (padCenterPad) padCenterPad->UpdateMe(touch);
    }
}

void InputTactil::routeThrottle(DrivingCommands& commands) {
    // Untouched, no command: the truck keeps its last motor value.
    if (!padLeftPad || padLeftPad->status == Config::touchNone) return;
    // Reset before reading, so the release frame sends 0 and not the last finger position.
    if (padLeftPad->status == Config::touchUp) padLeftPad->ResetPad();
    commands.Forward(padLeftPad->position.y);
}

void InputTactil::routeSteering(DrivingCommands& commands) {
    if (Config::PadMode == 1) {
        if (!padRightPad) return;
        if (padRightPad->status == Config::touchUp) padRightPad->ResetPad();
        commands.Turn(padRightPad->position.x);  // every frame: the slider fades out by itself
    } else if (Config::PadMode == 2) {
        if (!padSteerPad || padSteerPad->status == Config::touchNone) return;
        if (padSteerPad->status == Config::touchUp) padSteerPad->ResetPad();
        commands.Turn(padSteerPad->position);
    } else if (inGyro) {
        commands.Turn(inGyro->pitch);
    }
}

void InputTactil::routeButtons(DrivingCommands& commands) {
    if (buttonBreak) {
        if (buttonBreak->status == Config::touchDown) commands.Breaks();
        else if (buttonBreak->status == Config::touchUp) buttonBreak->ResetButton();
    }
    if (buttonMap) {
        if (buttonMap->status == Config::touchDown) {
            commands.ShowMap(1);
            MapActive = true;
        } else if (buttonMap->status == Config::touchUp) {
            buttonMap->ResetButton();
        }
    }
}

void InputTactil::routeCameraDrag(DrivingCommands& commands) {
    if (!padCenterPad) return;
    const talon::Vector2 p = padCenterPad->position;
    if (padCenterPad->status == Config::touchDown) {
        previousX = p.x;
        previousY = p.y;
        isDragging = true;
        commands.ResetView(0);  // the camera stops easing back while the view is dragged
    } else if (padCenterPad->status == Config::touchMove) {
        if (isDragging)
            commands.RotateView(-(p.y - previousY) * TOUCH_SCALE_FACTOR, (p.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = p.x;
        previousY = p.y;
        isDragging = true;
    } else if (padCenterPad->status == Config::touchUp) {
        commands.ResetView(1);
        padCenterPad->ResetPad();
        isDragging = false;
    }
}

TALON_REGISTER(InputTactil, talon::TypeBuilder<InputTactil>("InputTactil")
                                .field("padLeftPad", &InputTactil::padLeftPad)
                                .field("padRightPad", &InputTactil::padRightPad)
                                .field("padSteerPad", &InputTactil::padSteerPad)
                                .field("buttonMap", &InputTactil::buttonMap)
                                .field("padCenterPad", &InputTactil::padCenterPad)
                                .field("buttonBreak", &InputTactil::buttonBreak)
                                .field("previousX", &InputTactil::previousX)
                                .field("previousY", &InputTactil::previousY)
                                .field("isDragging", &InputTactil::isDragging)
                                .field("TOUCH_SCALE_FACTOR", &InputTactil::TOUCH_SCALE_FACTOR)
                                .field("inGyro", &InputTactil::inGyro)
                                .field("MapActive", &InputTactil::MapActive)
                                .method("StartMe", &InputTactil::StartMe));
