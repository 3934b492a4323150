#include "game/autopilot/MissionSession.h"

#include <algorithm>

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/Config.h"
#include "game/missions/MissionButton.h"
#include "game/missions/StartMission.h"

namespace MissionSession {
namespace {
constexpr float kAbovePad = 0.7f;  // vehicles are placed this far above the ground
}

StartMission* PadOf(int mission) {
    talon::GameObject* missions = talon::GameObject::Find("Missions");
    if (!missions) return nullptr;
    for (StartMission* pad : missions->GetComponentsInChildren<StartMission>(true))
        if (pad->ID == mission) return pad;
    return nullptr;
}

bool DriveOntoPad(const StartMission& pad) {
    talon::GameObject* player = talon::GameObject::Find("Player");
    if (!player) return false;
    if (auto* body = player->GetComponent<talon::Rigidbody>()) {
        body->setVelocity(talon::Vector3(0.0f));
        body->setAngularVelocity(talon::Vector3(0.0f));
    }
    const talon::Quaternion facing = pad.ReSpawn ? pad.ReSpawn->rotation() : pad.transform()->rotation();
    player->transform()->SetPositionAndRotation(pad.transform()->position() + talon::Vector3(0.0f, kAbovePad, 0.0f), facing);
    return true;
}

bool PressButtonFor(const std::string& handler) {
    for (MissionButton* link : talon::Engine::Get().scene().FindObjectsOfType<MissionButton>()) {
        if (link->operation != handler) continue;
        auto* button = link->gameObject()->GetComponent<talon::ui::Button>();
        if (button && button->Press()) return true;
    }
    return false;
}

bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = talon::Time::time + seconds;
    // Game time stands still while paused: a frame budget ends the wait all the same.
    const float frameTime = std::max(talon::App::options().frameTime, 1e-3f);
    long long framesLeft = static_cast<long long>(seconds / frameTime) * 2 + 120;
    while (!done()) {
        if (talon::App::quitRequested() || talon::Time::time > until || --framesLeft < 0) return false;
        talon::App::StepFrame();
    }
    return true;
}

bool PressWhenReady(const std::string& handler, double seconds) {
    return RunUntil([&] { return PressButtonFor(handler); }, seconds);
}

}  // namespace MissionSession
