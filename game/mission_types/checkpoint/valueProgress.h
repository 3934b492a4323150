// The speed gauge under a speed-trap sign: a bar that grows from the left with the
// requested value and turns yellow, then red, toward either end of the window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace talon {
class MeshRenderer;
class Transform;
}  // namespace talon

class valueProgress : public talon::Component {
public:
    talon::Ref<talon::Transform> bar;
    float value = 0.0f;          // shown, 0..1
    float coeficientPos = 0.0f;  // bar x at value 0
    float maxo = 1.0f;           // x travel for value 1
    talon::Color Green = talon::Color(0.1f, 0.8f, 0.2f, 1.0f);
    talon::Color Yellow = talon::Color(0.95f, 0.8f, 0.1f, 1.0f);
    talon::Color Red = talon::Color(0.9f, 0.1f, 0.1f, 1.0f);
    talon::Ref<talon::MeshRenderer> mesho;
    float speed = 0.0f;          // requested by the referee; may be out of 0..1

protected:
    void Update() override;
};
