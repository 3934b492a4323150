/*
 * Start switches the listed cars off, and Update switches each on once the player is closer than
 * its waitBeginDist. From then on the car's own AIMain keeps AnglePlayer up to date, which decides
 * here when it is cleared away.
 */
#include "game/ai/ControlAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/ai/AIMain.h"
#include "game/core/Utils.h"

void ControlAI::Awake() {
    if (talon::GameObject* player = talon::GameObject::Find("Player")) myPlayer = player->transform();
}

void ControlAI::Start() {
    for (const auto& car : allAI)
        if (car) car->gameObject()->SetActive(false);
}

void ControlAI::Update() {
    talon::Transform* player = myPlayer.get();
    for (const auto& entry : allAI) {
        AIMain* car = entry.get();
        // A cleared car leaves an empty entry behind; the list is not shortened.
        if (!car) continue;
        talon::GameObject* go = car->gameObject();
        if (go->activeSelf()) {
            // AnglePlayer defaults to 0, so a car that has not yet measured it stays.
            if (car->AnglePlayer > kBehindAngle) talon::Destroy(go, kClearDelay);
        } else if (player && Utils::DistanceFast(player->position(), car->transform()->position()) < car->waitBeginDist) {
            go->SetActive(true);
        }
    }
}

TALON_REGISTER(ControlAI, talon::TypeBuilder<ControlAI>("ControlAI")
                              .field("allAI", &ControlAI::allAI)
                              .field("myPlayer", &ControlAI::myPlayer));
