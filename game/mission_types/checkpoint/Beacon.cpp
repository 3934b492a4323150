/*
 * Moves a set of rings downwards and wraps them from the bottom of a height range to its top.
 * OnEnable gathers the child rings once, and Update then shifts each one every frame.
 */
#include "game/mission_types/checkpoint/Beacon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

void Beacon::OnEnable() {
    // Enabling the beacon again must not append the same rings twice, or they would fall at double
    // speed.
    if (ringsFound_) return;
    ringsFound_ = true;
    for (BeaconRing* ring : GetComponentsInChildren<BeaconRing>(true)) allRing.emplace_back(ring);
}

void Beacon::Update() {
    const float span = maxY - minY;
    for (const auto& ref : allRing) {
        BeaconRing* ring = ref.get();
        if (!ring) continue;
        pos = ring->transform()->position();
        pos.y -= talon::Time::deltaTime * Speed;
        // Adding the span keeps the overshoot, so ring spacing survives the wrap: with heights 0
        // to 10, a ring at -2 goes to 8, not 10.
        if (pos.y < minY) pos.y += span;
        ring->transform()->setPosition(pos);
    }
}

TALON_REGISTER(BeaconRing, talon::TypeBuilder<BeaconRing>("BeaconRing"));
TALON_REGISTER(Beacon, talon::TypeBuilder<Beacon>("Beacon")
                           .field("minY", &Beacon::minY)
                           .field("maxY", &Beacon::maxY)
                           .field("allRing", &Beacon::allRing)
                           .field("Speed", &Beacon::Speed));
