// The trigger below the wrong-way road's bridge: falling into it ends the run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DodgeMain;

class FallBridge : public talon::Component {
public:
    talon::Ref<DodgeMain> myCheckmain;

protected:
    void Awake() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
