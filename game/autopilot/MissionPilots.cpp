/*
 * Maps mission types to their pilots, filled during static initialisation and looked up by type
 * later, and finds or makes the AutoDriver that route-driving pilots share.
 */
#include "game/autopilot/MissionPilots.h"

#include "engine/core/GameObject.h"
#include "game/autopilot/AutoDriver.h"

#include <map>
#include <utility>

namespace {

// A function-local table: registrations run from other files' static initialisers.
std::map<int, MissionPilot>& Pilots() {
    static std::map<int, MissionPilot> pilots;
    return pilots;
}

}  // namespace

void RegisterMissionPilot(int type, MissionPilot pilot) { Pilots()[type] = std::move(pilot); }

const MissionPilot* PilotFor(int type) {
    const auto found = Pilots().find(type);
    // The pointer leads into the map itself: adding other types leaves it valid, while registering
    // the same type again changes the pilot behind it.
    return found == Pilots().end() ? nullptr : &found->second;
}

bool RegisterPilotAtStart(int type, MissionPilot pilot) {
    RegisterMissionPilot(type, std::move(pilot));
    return true;
}

AutoDriver* AutopilotDriver() {
    talon::GameObject* go = talon::GameObject::Find("Autopilot");
    if (!go) go = talon::GameObject::Create("Autopilot");
    auto* driver = go->GetComponent<AutoDriver>();
    return driver ? driver : go->AddComponent<AutoDriver>();
}
