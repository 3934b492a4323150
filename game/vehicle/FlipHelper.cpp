/*
 * While in the in-game step, Update either refreshes the time the truck was last upright or, once
 * that time is too old, rights the truck.
 */
#include "game/vehicle/FlipHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "game/core/Config.h"

void FlipHelper::Start() {
    thisTransform = transform();
    // A truck that arrives on its side gets the full grace period.
    m_LastTimeUp = talon::Time::time;
}

void FlipHelper::Update() {
    if (Config::Step != Config::stepInGame) return;
    talon::Transform* t = thisTransform ? thisTransform.get() : transform();
    float now = talon::Time::time;
    // The up vector's y is positive for a tilt under 90 degrees; exactly on its side, at 0, the
    // truck counts as flipped.
    if (t->up().y > 0.0f) {
        m_LastTimeUp = now;
    } else if (now - m_LastTimeUp > MaxFlippedTime) {
        // The lift comes with the levelling and keeps x and z. The timer needs no reset here,
        // because a level truck refreshes it on the next in-game frame.
        t->setPosition(t->position() + talon::Vector3Up * 2.0f);
        t->setRotation(talon::Euler(0.0f, t->eulerAngles().y, 0.0f));
    }
}

TALON_REGISTER(FlipHelper, talon::TypeBuilder<FlipHelper>("FlipHelper")
                               .field("MaxFlippedTime", &FlipHelper::MaxFlippedTime)
                               .field("m_LastTimeUp", &FlipHelper::m_LastTimeUp));
