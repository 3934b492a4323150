/*
 * Compares the parent's distance from the player with a scaled reach on each refresh tick and
 * passes only a change of state on to the group.
 */
#include "game/world/ManageObjectDetail.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

void ManageObjectDetail::Awake() {
    thisTransform = transform();
    if (!player) player = talon::GameObject::Find("Player");
}

void ManageObjectDetail::Update() {
    if (Config::refreshObjectQuality) RefreshGroup();
}

void ManageObjectDetail::RefreshGroup() {
    if (!player) player = talon::GameObject::Find("Player");
    if (!player || !thisTransform) return;
    const float d = Utils::DistanceFast(player->transform()->position(), thisTransform->position());
    // An object distance of 500 and a DistanceMult of 0.5 give 250: at 249 the group comes on, at
    // exactly 250 it goes off.
    const float reach = Config::ObjectDistance * DistanceMult;
    if (!isActive && d < reach) setGroup(true);
    else if (isActive && d >= reach) setGroup(false);
}

// The flag stands for the whole group, so null entries are skipped without affecting it.
void ManageObjectDetail::setGroup(bool on) {
    isActive = on;
    for (const auto& o : allActive)
        if (o) o->SetActive(on);
}

TALON_REGISTER(ManageObjectDetail, talon::TypeBuilder<ManageObjectDetail>("ManageObjectDetail")
                                       .field("player", &ManageObjectDetail::player)
                                       .field("isActive", &ManageObjectDetail::isActive)
                                       .field("DistanceMult", &ManageObjectDetail::DistanceMult)
                                       .field("allActive", &ManageObjectDetail::allActive));
