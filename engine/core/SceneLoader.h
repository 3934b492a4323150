// Builds GameObject trees from scene and prefab JSON: objects with name, layer, tag, active,
// pose, components with fields by name, children, nested prefabs, and references by path
// bound once the whole file exists. Trees come out dormant; the caller wakes them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace talon {

class GameObject;
class Transform;

// Logs "<source>: "<object>" <field>: wanted <wanted>, found <what the value is>; skipped".
void ReportUnusable(const std::string& source, const std::string& object, const std::string& field,
                    const std::string& wanted, const Json& value);

class SceneLoader {
public:
    // A scene file {"objects": [...]}: its root objects, dormant.
    static std::vector<GameObject*> BuildScene(const Json& file, const std::string& source);
    // A prefab file (one object): its root, dormant, under `parent` if given.
    static GameObject* BuildPrefab(const Json& file, Transform* parent, const std::string& source);
    // Applies {"field": value, ...} to a component through its registered fields; unknown
    // names are logged. Used by loading, the scenario runner and the inspector.
    static void ApplyFields(Component& component, const Json& fields, LoadContext* ctx, const std::string& source);
};

}  // namespace talon
