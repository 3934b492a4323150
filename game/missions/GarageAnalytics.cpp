/*
 * Sends the garage suggestion's events to analytics and keeps the flags that go with them. Two of
 * the flags are backed by stored preferences and are reloaded in Awake, while the others live only
 * in memory. Buying and recolouring share one step counter, which also decides whether leaving the
 * garage is logged as a visit without actions.
 */
#include "game/missions/GarageAnalytics.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"
#include "game/services/GoogleAnalytics.h"

namespace {
void LogAction(const std::string& action, const std::string& label) {
    // Without an analytics instance the event is dropped, but callers still update their flags and
    // counters.
    if (GoogleAnalytics::Instance)
        GoogleAnalytics::Instance->LogEvent("Action After Garage Message", action, label, 0);
}
std::string StepAction() { return "Action Number Step" + std::to_string(GarageAnalytics::stepAction); }
}  // namespace

void GarageAnalytics::Awake() {
    // Only the presence of the key counts, not its value, so writing 0 would still read as shown.
    showedGarage = talon::PlayerPrefs::HasKey(StoredKeys::GarageMessageShowed);
    visitedGarage = talon::PlayerPrefs::HasKey(StoredKeys::VisitedGarage);
    gameplayTime = SuggestionAfterSeconds;
}

void GarageAnalytics::ShowMessage() {
    LogAction("Showed Garage Message After 10 Minutes Gameplay", "");
    showedGarage = true;
    talon::PlayerPrefs::SetInt(StoredKeys::GarageMessageShowed, 1);
    talon::PlayerPrefs::Save();
}

void GarageAnalytics::messageOk() {
    LogAction("Select OK and going to garage", "");
    startSession = true;
}

void GarageAnalytics::messageCancel() { LogAction("Select Cancel and resume game", ""); }

// The counter is raised before the label is built: the first action with numberCar 0 logs "Action
// Number Step1" and car number 1.
void GarageAnalytics::buyCarAfterMessage(int numberCar) {
    ++stepAction;
    LogAction(StepAction(), " Buy a new car for Stars Number " + std::to_string(numberCar + 1));
}

void GarageAnalytics::ChangeColorAfterMessage(int numberCar) {
    ++stepAction;
    LogAction(StepAction(), " Change Color Car Number " + std::to_string(numberCar + 1));
}

void GarageAnalytics::JustExitGarage() {
    // stepAction is not cleared on leaving, so one purchase or recolouring also silences this
    // event for later exits until the counter is reset.
    if (stepAction == 0) LogAction("Player Just Exit the garage without any actions", "");
}

void GarageAnalytics::ResetToDefaults() {
    visitedGarage = false;
    gameplayTime = SuggestionAfterSeconds;
    showedGarage = false;
    stepAction = 0;
    startSession = false;
    NmissionPickup = 0;
    GoPickapMissionGarage = false;
    startMissionWithPickap = false;
    loadInMission = false;
}

TALON_REGISTER(GarageAnalytics, talon::TypeBuilder<GarageAnalytics>("GarageAnalytics"));
