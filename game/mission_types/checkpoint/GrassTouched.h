// A strip of ground the course forbids (grass beside a runway, a border): each time the
// player's truck enters it, the referee counts a touch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CheckMain;

class GrassTouched : public talon::Component {
public:
    talon::Ref<CheckMain> myCheckmain;

protected:
    void Awake() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
