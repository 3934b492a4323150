// The 3D texts on a speed-trap sign ("Speed Value", "Texte") reached without the rest of
// the rendering headers, which clash with the HUD's interface types in one file.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace talon {
class Component;
class Transform;
}  // namespace talon

namespace SpeedSign {

// The text component of the sign's child `childName`, or nullptr.
talon::Component* Text(talon::Transform* sign, const char* childName);
void SetText(talon::Component* text, const std::string& value);
void SetColour(talon::Component* text, const talon::Color& colour);

}  // namespace SpeedSign
