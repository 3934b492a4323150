/*
 * Links each child's AIChecks to the following child by writing that child's path into its nextId,
 * so the order of the children decides the order of the routes.
 */
#include "game/missions/SetNextID.h"

#include "engine/core/Registry.h"
#include "game/vehicle/PartLinks.h"

void SetNextID::Awake() {
    aicheck.clear();
    for (talon::Transform* child : transform()->children())
        aicheck.push_back(child->gameObject()->GetComponent("AIChecks"));
    // The last group keeps the next group its own data names.
    for (size_t i = 0; i + 1 < aicheck.size(); ++i) {
        talon::Component* next = aicheck[i + 1].get();
        // A child without the component keeps its null slot, and the group before it is not linked
        // past it.
        if (!next) continue;
        PartLinks::Set(aicheck[i].get(), "nextId", talon::PathOf(next->gameObject()));
    }
}

TALON_REGISTER(SetNextID, talon::TypeBuilder<SetNextID>("SetNextID").field("aicheck", &SetNextID::aicheck));
