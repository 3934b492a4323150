// Chains the AI route groups below its object: each group's next group is the following
// child, so cars drive the children's routes one after the other.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SetNextID : public talon::Component {
public:
    std::vector<talon::Ref<talon::Component>> aicheck;  // AIChecks of each child, in order

protected:
    void Awake() override;
};
