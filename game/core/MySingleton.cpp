/*
 * Lets the first object to wake claim the shared Instance and persist; any later one destroys
 * itself instead.
 */
#include "game/core/MySingleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void MySingleton::Awake() {
    if (Instance && Instance.get() != this) {
        talon::Destroy(gameObject());
        return;
    }
    Instance = this;
    talon::DontDestroyOnLoad(gameObject());
}

TALON_REGISTER(MySingleton, talon::TypeBuilder<MySingleton>("MySingleton"));
