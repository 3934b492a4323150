/*
 * Records the first garage visit on waking, takes a copy of the session flag, and hands garage
 * actions to static methods of GarageAnalytics, so it needs no instance of that class.
 */
#include "game/missions/AnalyticsFirstGarage.h"

#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"
#include "game/missions/GarageAnalytics.h"

void AnalyticsFirstGarage::Awake() {
    // The class-wide flag spares the store another write when the garage is entered again in the
    // same run.
    if (!GarageAnalytics::visitedGarage) {
        GarageAnalytics::visitedGarage = true;
        talon::PlayerPrefs::SetFloat(StoredKeys::VisitedGarage, 1.0f);
        talon::PlayerPrefs::Save();
    }
    // This is a copy made once at creation; a later change of startSession does not reach it.
    canSession = GarageAnalytics::startSession;
}

void AnalyticsFirstGarage::changeColor(int numbercar) { GarageAnalytics::ChangeColorAfterMessage(numbercar); }
void AnalyticsFirstGarage::buyCar(int numbercar) { GarageAnalytics::buyCarAfterMessage(numbercar); }
void AnalyticsFirstGarage::exitGarage() { GarageAnalytics::JustExitGarage(); }

TALON_REGISTER(AnalyticsFirstGarage, talon::TypeBuilder<AnalyticsFirstGarage>("AnalyticsFirstGarage")
                                         .field("canSession", &AnalyticsFirstGarage::canSession)
                                         .method("changeColor", &AnalyticsFirstGarage::changeColor)
                                         .method("buyCar", &AnalyticsFirstGarage::buyCar)
                                         .method("exitGarage", &AnalyticsFirstGarage::exitGarage));
