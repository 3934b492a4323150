// A prop that stands still (kinematic) until the player's truck hits it, then falls and
// tumbles like any other body.
#pragma once

#include "engine/core/Component.h"

class BeginKine : public talon::Component {
protected:
    void OnCollisionEnter(const talon::Collision& collision) override;
};
