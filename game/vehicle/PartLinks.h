// Reaching components of other subsystems (camera, control layout, map, HUD, mission
// manager) by their registered type name, so the vehicle works with whichever of them a
// scene has and compiles without them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace PartLinks {

// The component registered as `typeName` on the scene object `objectName`, or nullptr.
talon::Component* Find(const std::string& objectName, const std::string& typeName);
// Every component registered as `typeName` on the object `objectName` and below it, inactive
// ones too, in the order of the hierarchy (empty when there is no such object).
std::vector<talon::Component*> FindAllBelow(const std::string& objectName, const std::string& typeName);
// Calls a registered operation; false when there is no component or no such operation.
bool Call(talon::Component* component, const std::string& method, const talon::Json& args = talon::Json::array());
// Writes a registered field; false when there is no component or no such field.
bool Set(talon::Component* component, const std::string& field, const talon::Json& value);

}  // namespace PartLinks
