// Traffic: AI cars that wait switched off until the player comes near (each car's
// waitBeginDist, by the fast distance) and are cleared away once the player has left them
// behind (more than 120 degrees off the player's facing).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AIMain;

class ControlAI : public talon::Component {
public:
    std::vector<talon::Ref<AIMain>> allAI;
    talon::Ref<talon::Transform> myPlayer;

    static constexpr float kBehindAngle = 120.0f;
    static constexpr float kClearDelay = 5.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
