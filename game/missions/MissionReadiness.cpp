#include "game/missions/MissionReadiness.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace MissionReadiness {
namespace {

// Depth-first through the resource's objects for the one named "Mission".
const talon::Json* missionObject(const talon::Json& node) {
    if (!node.is_object()) return nullptr;
    if (node.value("name", std::string()) == "Mission") return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const talon::Json& child : *it)
            if (const talon::Json* found = missionObject(child)) return found;
    return nullptr;
}

bool hasKnownComponent(const talon::Json& object) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return false;
    for (const talon::Json& c : *it)
        if (c.is_object() && c.contains("type") && c["type"].is_string() && talon::ComponentRegistry::Find(c["type"].get<std::string>()))
            return true;
    return false;
}

}  // namespace

std::string Missing(int id) {
    const std::string name = "mission/M" + std::to_string(id) + "-prefab";
    if (!talon::Resources::Exists(name)) return "no mission resource " + name;
    const auto data = talon::Resources::LoadJson(name);
    const talon::Json* mission = data ? missionObject(*data) : nullptr;
    if (!mission || !hasKnownComponent(*mission)) return name + " has no referee on its object \"Mission\"";
    return "";
}

}  // namespace MissionReadiness
