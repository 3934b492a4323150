/*
 * Holds the pickup request and the gameplay time in memory for the length of the run, while the
 * two garage flags are looked up in the stored preferences at each call.
 */
#include "game/missions/GarageLink.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"

// Kept here until the garage-suggestion analytics are in the tree; then these forward to
// its class-wide flags.
namespace {
struct GarageState {
    bool startMissionWithPickap = false;
    int NmissionPickup = 0;
    bool GoPickapMissionGarage = false;
    float gameplayTime = 600.0f;
};
// The function-local static is built on first use, so callers do not depend on the initialization
// order of other source files.
GarageState& state() {
    static GarageState s;
    return s;
}
}  // namespace

namespace GarageLink {

bool TakePickupLaunch() {
    const bool asked = state().startMissionWithPickap;
    // Clearing on read makes the request one-shot: a second call returns false and a reloaded
    // scene does not launch the pickup mission again.
    state().startMissionWithPickap = false;
    return asked;
}
int PickupMission() { return state().NmissionPickup; }
void AskForPickup(int missionId) {
    state().GoPickapMissionGarage = true;
    state().NmissionPickup = missionId;
}
bool VisitedGarage() { return talon::PlayerPrefs::HasKey(StoredKeys::VisitedGarage); }
bool ShowedGarage() { return talon::PlayerPrefs::HasKey(StoredKeys::GarageMessageShowed); }
float GameplayTime() { return state().gameplayTime; }
void SetGameplayTime(float seconds) { state().gameplayTime = seconds; }
void ShowMessage() { talon::PlayerPrefs::SetInt(StoredKeys::GarageMessageShowed, 1); }
void MessageOk() {}
void MessageCancel() {}

}  // namespace GarageLink
