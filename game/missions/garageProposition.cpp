/*
 * Counts down a visible panel and deactivates it, either when the time runs out or when close is
 * called. Both ways lower the shared GarageAnalytics flag first; only close also calls the mission
 * manager's WriteClearLimit.
 */
#include "game/missions/garageProposition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/ManageMission.h"
#include "game/missions/PauseGui.h"

void garageProposition::OnEnable() { deactEnabl = ShowSeconds; }

// With ShowSeconds at 4.0 and frames of 0.5 seconds, the eighth update reaches zero and hides the
// panel.
void garageProposition::Update() {
    if (deactEnabl <= 0.0f) return;
    deactEnabl -= talon::Time::deltaTime;
    if (deactEnabl > 0.0f) return;
    GarageAnalytics::GoPickapMissionGarage = false;
    gameObject()->SetActive(false);
}

void garageProposition::close() {
    GarageAnalytics::GoPickapMissionGarage = false;
    // Looked up when first needed and then kept; without a "Missions" object the panel still
    // closes.
    if (!manage)
        if (talon::GameObject* missions = talon::GameObject::Find("Missions")) manage = missions->GetComponent<ManageMission>();
    if (manage) manage->WriteClearLimit();
    gameObject()->SetActive(false);
}

void garageProposition::onClick_Garage() {
    talon::GameObject* box = talon::GameObject::Find("PauseBox");
    // A missing box or component makes the click do nothing. The panel is not closed here.
    if (PauseGui* pause = box ? box->GetComponent<PauseGui>() : nullptr) pause->onClick_GaragePickup();
}

TALON_REGISTER(garageProposition, talon::TypeBuilder<garageProposition>("garageProposition")
                                      .field("deactEnabl", &garageProposition::deactEnabl)
                                      .field("manage", &garageProposition::manage)
                                      .method("close", &garageProposition::close)
                                      .method("onClick_Garage", &garageProposition::onClick_Garage));
