// The one-time suggestion to visit the garage and what the player then did there, as
// analytics events. The flags are class-wide: the driving scene, the menu and the garage
// share them for the whole run; the component only reloads them at creation.
#pragma once

#include "engine/core/Component.h"

class GarageAnalytics : public talon::Component {
public:
    static constexpr float SuggestionAfterSeconds = 600.0f;

    static inline bool visitedGarage = false;
    static inline float gameplayTime = SuggestionAfterSeconds;
    static inline bool showedGarage = false;
    static inline int stepAction = 0;
    static inline bool startSession = false;
    static inline int NmissionPickup = 0;
    static inline bool GoPickapMissionGarage = false;
    static inline bool startMissionWithPickap = false;
    static inline bool loadInMission = false;

    static void ShowMessage();
    static void messageOk();
    static void messageCancel();
    static void buyCarAfterMessage(int numberCar);
    static void ChangeColorAfterMessage(int numberCar);
    static void JustExitGarage();

    // Program-start values (tests and tools that need a fresh run).
    static void ResetToDefaults();

protected:
    void Awake() override;
};
