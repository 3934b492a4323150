#include "game/missions/garageProposition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/missions/GarageAnalytics.h"
#include "game/vehicle/PartLinks.h"

void garageProposition::OnEnable() { deactEnabl = ShowSeconds; }

void garageProposition::Update() {
    if (deactEnabl <= 0.0f) return;
    deactEnabl -= talon::Time::deltaTime;
    if (deactEnabl > 0.0f) return;
    GarageAnalytics::GoPickapMissionGarage = false;
    gameObject()->SetActive(false);
}

void garageProposition::close() {
    GarageAnalytics::GoPickapMissionGarage = false;
    if (!manage) manage = PartLinks::Find("Missions", "ManageMission");
    PartLinks::Call(manage.get(), "WriteClearLimit");
    gameObject()->SetActive(false);
}

TALON_REGISTER(garageProposition, talon::TypeBuilder<garageProposition>("garageProposition")
                                      .field("deactEnabl", &garageProposition::deactEnabl)
                                      .field("manage", &garageProposition::manage)
                                      .method("close", &garageProposition::close));
