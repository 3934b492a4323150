// Rights an overturned truck: once it has been upside down (or on its side) for longer
// than MaxFlippedTime while driving, it is lifted and set level on its heading.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class Transform;
}

class FlipHelper : public talon::Component {
public:
    float MaxFlippedTime = 1.5f;
    float m_LastTimeUp = 0.0f;
    talon::Ref<talon::Transform> thisTransform;

protected:
    void Start() override;
    void Update() override;
};
