/*
 * Runs the driving scene through the shared Config::Step. Awake picks the first step and resets
 * the per-drive flags, and Start finds the helpers and hides the controls. Update then counts the
 * start wait, passes input to the vehicle through one router and answers the back key according to
 * the step. App pauses lead to the same pause dialog as the back key.
 */
#include "game/core/MyGame.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/InputClavier.h"
#include "game/vehicle/InputTactil.h"
#include "game/vehicle/PartLinks.h"
#include "game/vehicle/PlayerMove.h"

using talon::GameObject;

void MyGame::Awake() {
    // The flight needs both the flag and an IntroCam object; without the object nothing would move
    // the camera, so the drive starts at the rotation step.
    Config::Step = (Config::showIntro && GameObject::Find("IntroCam")) ? Config::stepIntroCam : Config::stepRotation;
    // Cleared even when no flight was possible, so later scenes skip the intro unless something
    // sets it again.
    Config::showIntro = false;
    Config::winNbStar = 0;
    Config::PauseBecauseInterstitial = false;
    if (!Config::muteAll) talon::AudioListener::setPause(false);
    // The dialog layer starts hidden; each dialog shows it when it opens.
    if (GameObject* canvas = GameObject::Find("Canvas")) canvas->SetActive(false);
}

void MyGame::Start() {
    chooseRouter();
    playerMove = GetComponent<PlayerMove>();
    if (playerMove) playerMove->StartMe();
    if (GameObject* box = GameObject::Find("PauseBox")) pauseMenu = box->GetComponent("PauseGui");
    hideUnusedSteering();
    // The handle is kept because waitAtSceneStart switches this same object back on.
    allControl = GameObject::Find("AllControls");
    if (allControl) allControl->SetActive(false);
    Config::showGUI = false;
    mustWait = true;
    wait2sec = 0.0f;
}

void MyGame::chooseRouter() {
    // A desktop run with the mouse acting as a finger plays the phone's touch controls.
    if (talon::Application::isMobilePlatform() || talon::Input::mouseAsTouch()) {
        inTactil = GetComponent<InputTactil>();
        if (inTactil) inTactil->StartMe();
    } else {
        inClavier = GetComponent<InputClavier>();
        if (inClavier) inClavier->StartMe();
    }
    if (!inTactil && !inClavier) talon::Log::Warning("MyGame: the vehicle carries no input router");
}

void MyGame::hideUnusedSteering() {
    // Mode 1 leaves the slider, mode 2 leaves the wheel and mode 0 hides both.
    const bool hideSlider = Config::PadMode == 2 || Config::PadMode == 0;
    const bool hideWheel = Config::PadMode == 1 || Config::PadMode == 0;
    if (GameObject* slider = GameObject::Find("RightPad"); slider && hideSlider) slider->SetActive(false);
    if (GameObject* wheel = GameObject::Find("SteerPad"); wheel && hideWheel) wheel->SetActive(false);
}

void MyGame::Update() {
    waitAtSceneStart();
    routeInput();
    if (talon::Input::backKeyDown()) dispatchBackKey();
}

void MyGame::waitAtSceneStart() {
    // The clock stands still during the intro flight, so the full wait follows it.
    if (!mustWait || Config::Step == Config::stepIntroCam) return;
    wait2sec += talon::Time::deltaTime;
    if (wait2sec <= START_WAIT) return;
    if (allControl) allControl->SetActive(true);
    Config::showGUI = true;
    Config::Step = Config::stepInGameButNotReady;
    Config::LastStep = Config::stepInGameButNotReady;
    mustWait = false;
}

void MyGame::routeInput() {
    // The touch router goes first, and chooseRouter fills at most one of the two.
    if (inTactil) inTactil->UpdateMe(playerMove.get());
    else if (inClavier) inClavier->UpdateMe(playerMove.get());
}

void MyGame::dispatchBackKey() {
    talon::Component* manager = PartLinks::Find("Missions", "ManageMission");
    switch (Config::Step) {
        case Config::stepIntroCam:
            // The same hand-over as IntroCam::finish, which does not run once the step has
            // changed.
            Config::Step = Config::stepRotation;
            PartLinks::Call(PartLinks::Find("Main Camera", "Write"), "Clear");
            break;
        case 2:
        case Config::stepFinFailed:
        case Config::stepRefuel:
            Utils::PlayClick();
            talon::Engine::Get().scenes().LoadScene("menu");
            break;
        case Config::stepLoadingMission: PartLinks::Call(manager, "onClickAbortMission"); break;
        case Config::stepWinMission: PartLinks::Call(manager, "onClickWinEndMission"); break;
        // Any step not listed, the ordinary drive included, opens the pause dialog.
        default: askForPause(); break;
    }
}

void MyGame::askForPause() { PartLinks::Call(pauseMenu.get(), "askForPause"); }

void MyGame::OnApplicationPause(bool isPause) {
    if (isPause && Config::Step != Config::stepPause && pauseMenu && !Config::PauseBecauseInterstitial)
        askForPause();
    else if (Config::Step == Config::stepPause)
        talon::AudioListener::setPause(true);
    // Cleared on every call, so the flag spares only one pause event from opening the dialog.
    Config::PauseBecauseInterstitial = false;
}

// Late: its first run hides the controls the mission manager's first respawn has shown, so
// they appear only after the start wait.
TALON_REGISTER(MyGame, talon::TypeBuilder<MyGame>("MyGame")
                           .priority(100)
                           .field("inClavier", &MyGame::inClavier)
                           .field("inTactil", &MyGame::inTactil)
                           .field("playerMove", &MyGame::playerMove)
                           .field("pauseMenu", &MyGame::pauseMenu)
                           .field("allControl", &MyGame::allControl)
                           .field("wait2sec", &MyGame::wait2sec)
                           .field("mustWait", &MyGame::mustWait));
