#include "game/missions/MissionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/missions/ManageMission.h"

bool MissionButton::Press() {
    talon::GameObject* missions = talon::GameObject::Find("Missions");
    ManageMission* manager = missions ? missions->GetComponent<ManageMission>() : nullptr;
    const talon::MethodInfo* method =
        manager && manager->type() ? manager->type()->method(operation) : nullptr;
    if (!method) {
        talon::Log::Warning("MissionButton: no mission manager operation \"" + operation + "\"");
        return false;
    }
    method->call(*manager, talon::Json::array());
    return true;
}

TALON_REGISTER(MissionButton, talon::TypeBuilder<MissionButton>("MissionButton")
                                  .field("operation", &MissionButton::operation)
                                  .method("Press", &MissionButton::Press));
