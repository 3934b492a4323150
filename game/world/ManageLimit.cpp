/*
 * Switches one border object by the player's position on the refresh tick, looking up player and
 * border at wake-up and again on later ticks while either is unset, so a tick without both changes
 * nothing.
 */
#include "game/world/ManageLimit.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/Config.h"
#include "game/world/IslandWorld.h"

// Tests a square, not a circle: (1200, 1200) is inside, and so is exactly 1250, while 1251 on
// either axis is outside.
bool ManageLimit::IsOutside(const talon::Vector3& p) { return std::fabs(p.x) > kLimit || std::fabs(p.z) > kLimit; }

void ManageLimit::Awake() {
    if (!player) player = talon::GameObject::Find("Player");
    findBorder();
}

bool ManageLimit::findBorder() {
    if (limitObject) return true;
    for (IslandWorld* world : gameObject()->scene()->FindObjectsOfType<IslandWorld>(true))
        if (talon::GameObject* border = world->borderObject()) {
            limitObject = border;
            return true;
        }
    return false;
}

void ManageLimit::Update() {
    if (Config::refreshObjectQuality) RefreshLimit();
}

void ManageLimit::RefreshLimit() {
    if (!player) player = talon::GameObject::Find("Player");
    if (!player || !findBorder()) return;
    const bool outside = IsOutside(player->transform()->position());
    // Acts only on a crossing. isActive starts true by default, so a first tick inside the limit
    // hides the border.
    if (outside && !isActive) {
        limitObject->SetActive(true);
        isActive = true;
    } else if (!outside && isActive) {
        limitObject->SetActive(false);
        isActive = false;
    }
}

TALON_REGISTER(ManageLimit, talon::TypeBuilder<ManageLimit>("ManageLimit")
                                .field("player", &ManageLimit::player)
                                .field("limitObject", &ManageLimit::limitObject)
                                .field("isActive", &ManageLimit::isActive));
