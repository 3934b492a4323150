// The driving scene's controller on the player's vehicle: it picks the input router, keeps
// the controls hidden for the first second, routes each frame's input to the driving
// commands, and turns the back key and app pauses into the mission flow and the pause dialog.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class InputClavier;
class InputTactil;
class PlayerMove;

class MyGame : public talon::Component {
public:
    talon::Ref<InputClavier> inClavier;       // keyboard, mouse and gamepad (desktop)
    talon::Ref<InputTactil> inTactil;         // on-screen touch controls (phone, or --touch)
    talon::Ref<PlayerMove> playerMove;
    talon::Ref<talon::Component> pauseMenu;   // PauseGui on "PauseBox"
    talon::Ref<talon::GameObject> allControl; // "AllControls"
    float wait2sec = 0.0f;
    bool mustWait = false;

    // The seconds the controls stay hidden after the scene starts.
    static constexpr float START_WAIT = 1.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool isPause) override;

private:
    void chooseRouter();
    void hideUnusedSteering();
    void waitAtSceneStart();
    void routeInput();
    void dispatchBackKey();
    void askForPause();
};
