// What the mission manager asks of the garage-suggestion state shared with the garage
// scene (the class-wide flags of GarageAnalytics): the pickup flow and the 600-second timer.
#pragma once

namespace GarageLink {

// True once when the garage asked for the pickup mission to start with the scene (clears it).
bool TakePickupLaunch();
// The mission number that asked for a pickup (0: none).
int PickupMission();
// Entering a pickup-only mission without a pickup: remember it for the garage's Play.
void AskForPickup(int missionId);

bool VisitedGarage();
bool ShowedGarage();
float GameplayTime();
void SetGameplayTime(float seconds);
void ShowMessage();
void MessageOk();
void MessageCancel();

}  // namespace GarageLink
