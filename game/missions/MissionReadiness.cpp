#include "game/missions/MissionReadiness.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace MissionReadiness {
namespace {

// Depth-first through the resource's objects for the referee's: "Mission", or "AI" where
// the referee rides on the helicopter it judges.
const talon::Json* missionObject(const talon::Json& node) {
    if (!node.is_object()) return nullptr;
    const std::string name = node.value("name", std::string());
    if (name == "Mission" || name == "AI") return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const talon::Json& child : *it)
            if (const talon::Json* found = missionObject(child)) return found;
    return nullptr;
}

bool hasKnownComponent(const talon::Json& object, int depth = 0) {
    // An object made from a nested resource carries that resource's components as well.
    if (auto nested = object.find("prefab"); depth < 8 && nested != object.end() && nested->is_string())
        if (const auto data = talon::Resources::LoadJson(nested->get<std::string>()); data && hasKnownComponent(*data, depth + 1)) return true;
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
