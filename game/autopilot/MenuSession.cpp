/*
 * Drives the menu by pressing its real buttons and stepping frames in between, and reports success
 * only once the driving scene is active. Each stage has to succeed before the next is tried, and a
 * failed one ends the attempt with false.
 */
#include "game/autopilot/MenuSession.h"

#include <string>

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/autopilot/MissionSession.h"

namespace MenuSession {
namespace {
constexpr double kLoadingSeconds = 30.0;  // Go shows after 3.8 s of loading at the earliest

bool press(const std::string& path) {
    talon::GameObject* object = talon::GameObject::Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<talon::ui::Button>();
    return button && button->Press();
}

bool inDrivingScene() { return talon::Engine::Get().scenes().activeSceneName() == "FreeFlight"; }
}  // namespace

bool PlayFromMenu() {
    if (!talon::Engine::Get().scenes().LoadSceneNow("Menu")) return false;
    talon::App::StepFrame();  // the menu's first frame: its panels are set up in Start
    if (!press("Menu/Main/Play")) {
        talon::Log::Error("autoplay: the menu's Play button cannot be pressed");
        return false;
    }
    // The condition does the pressing: RunUntil tries it before each frame and stops at the first
    // true, so Go is pressed once, as soon as it can be.
    if (!MissionSession::RunUntil([] { return press("Menu/Loading/Panel/Go"); }, kLoadingSeconds)) {
        talon::Log::Error("autoplay: the menu never offered Go");
        return false;
    }
    return MissionSession::RunUntil(inDrivingScene, 5.0);
}

}  // namespace MenuSession
