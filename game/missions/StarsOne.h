// One bonus star floating in the world: worth three stars once, remembered per ID in the
// store so that a star taken never comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class StarsMain;

class StarsOne : public talon::Component {
public:
    static constexpr int playerLayer = 8;

    int ID = 0;
    bool Available = true;
    talon::Ref<StarsMain> myStars;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
