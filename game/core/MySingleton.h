// One object of its kind for the whole run: the first one is kept across scene loads and
// any later copy (a scene that carries its own) removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MySingleton : public talon::Component {
public:
    static inline talon::Ref<MySingleton> Instance;

protected:
    void Awake() override;
};
