// A cone of a slalom: every knock against the player's truck is counted by the referee.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CheckMain;

class ConeTouched : public talon::Component {
public:
    talon::Ref<CheckMain> myCheckmain;

protected:
    void Awake() override;
    void OnCollisionEnter(const talon::Collision& collision) override;
};
