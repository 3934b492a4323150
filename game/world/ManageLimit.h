// The world's edge: shows the border object while the truck is beyond 1250 on x or z and
// hides it inside, checked on the refresh tick.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ManageLimit : public talon::Component {
public:
    static constexpr float kLimit = 1250.0f;

    talon::Ref<talon::GameObject> player;
    // Scene data; when unset, the border the island built.
    talon::Ref<talon::GameObject> limitObject;
    bool isActive = true;

    static bool IsOutside(const talon::Vector3& p);
    // One decision for the truck's position now (the tick calls it).
    void RefreshLimit();

protected:
    void Awake() override;
    void Update() override;

private:
    bool findBorder();
};
