/*
 * Turns text addresses into method calls on scene objects. Press puts the mission manager's
 * operation first, then the extra addresses, and CallInScene resolves each one when it is called.
 * A failed address is logged and does not stop those after it.
 */
#include "game/missions/MissionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

bool MissionButton::CallInScene(const std::string& address) {
    // Searching from the end leaves earlier colons and dots to the object path.
    // "Missions:ManageMission.WinMission" splits into object "Missions", component "ManageMission"
    // and method "WinMission"; a last dot before the colon is rejected.
    const size_t colon = address.rfind(':');
    const size_t dot = address.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) return false;
    talon::GameObject* target = talon::GameObject::Find(address.substr(0, colon));
    talon::Component* component = target ? target->GetComponent(address.substr(colon + 1, dot - colon - 1)) : nullptr;
    const talon::MethodInfo* method =
        component && component->type() ? component->type()->method(address.substr(dot + 1)) : nullptr;
    if (!method) return false;
    method->call(*component, talon::Json::array());
    return true;
}

bool MissionButton::Press() {
    bool allFound = true;
    std::vector<std::string> calls;
    if (!operation.empty()) calls.push_back("Missions:ManageMission." + operation);
    calls.insert(calls.end(), also.begin(), also.end());
    for (const std::string& call : calls) {
        if (CallInScene(call)) continue;
        talon::Log::Warning("MissionButton: nothing answers \"" + call + "\"");
        allFound = false;
    }
    return allFound;
}

TALON_REGISTER(MissionButton, talon::TypeBuilder<MissionButton>("MissionButton")
                                  .field("operation", &MissionButton::operation)
                                  .field("also", &MissionButton::also)
                                  .method("Press", &MissionButton::Press));
