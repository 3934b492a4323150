// A crash zone of an obstacle course: the player's truck entering it ends the attempt
// with "You crashed", once per zone, whatever the game step, unless the mission is won.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

class Write;
class ManageMission;

class loseStunt : public talon::Component {
public:
    talon::Ref<ManageMission> manageMission;
    bool losed = false;
    talon::Ref<Write> myWrite;

protected:
    void Awake() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
