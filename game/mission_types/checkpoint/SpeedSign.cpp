/*
 * Finds a text by child name and hands it back as a plain Component, which the setters cast back
 * to TextMesh, so a null or another component type makes them do nothing.
 */
#include "game/mission_types/checkpoint/SpeedSign.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace SpeedSign {

talon::Component* Text(talon::Transform* sign, const char* childName) {
    talon::Transform* child = sign ? sign->Find(childName) : nullptr;
    return child ? child->gameObject()->GetComponent<talon::TextMesh>() : nullptr;
}

void SetText(talon::Component* text, const std::string& value) {
    if (auto* mesh = dynamic_cast<talon::TextMesh*>(text)) mesh->text = value;
}

void SetColour(talon::Component* text, const talon::Color& colour) {
    if (auto* mesh = dynamic_cast<talon::TextMesh*>(text)) mesh->color = colour;
}

}  // namespace SpeedSign
