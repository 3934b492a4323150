/*
 * Reports a water failure to the player's truck when a matching collider enters this object's
 * trigger while the game step allows it.
 */
#include "game/vehicle/WaterTop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"

namespace {
constexpr int kPlayerLayer = 8;

CarPhysics* findPlayer() {
    talon::GameObject* player = talon::GameObject::Find("Player");
    return player ? player->GetComponent<CarPhysics>() : nullptr;
}
}  // namespace

void WaterTop::Start() { myCar = findPlayer(); }

void WaterTop::OnTriggerEnter(talon::Collider& other) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    // Both must match: the collider's object on the player layer and the collider's tag. Others
    // entering are ignored.
    if (other.gameObject()->layer() != kPlayerLayer || !other.CompareTag("TopWater")) return;
    // The player's truck is made again at every respawn.
    if (!myCar) myCar = findPlayer();
    // With no truck found the event is dropped.
    if (myCar) myCar->FailedWater();
}

TALON_REGISTER(WaterTop, talon::TypeBuilder<WaterTop>("WaterTop").field("myCar", &WaterTop::myCar));
