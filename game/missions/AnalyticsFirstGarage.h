// In the garage scene: marks the first garage visit (stored) and forwards the garage's
// actions to the garage-suggestion analytics.
#pragma once

#include "engine/core/Component.h"

class AnalyticsFirstGarage : public talon::Component {
public:
    bool canSession = false;

    void changeColor(int numbercar);
    void buyCar(int numbercar);
    void exitGarage();

protected:
    void Awake() override;
};
