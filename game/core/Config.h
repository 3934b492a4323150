// The game's global state: one static record that every scene reads and writes directly,
// living for the whole run, plus the shared enumerations (game step, mission step, touch
// status, mission types). Start-up fills the persisted part once per run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/OneMission.h"

namespace talon {
class GUISkin;
}
// The toast line of the current scene. It registers itself in Config::myToast at creation.
class Toast;

// Every field of Config as (type, name, default), in the order of the design tables. The
// declarations, ResetToDefaults and ConfigToJson are all generated from this one list so that
// a field added here is reset and dumped without anyone remembering to.
// clang-format off
#define KESTREL_CONFIG_FIELDS(X)                                             \
    /* build identity and diagnostics */                                     \
    X(bool, DEBUG, false)                                                    \
    X(std::string, BundleID, "com.brindle.Kestrelrun")                       \
    X(std::shared_ptr<talon::GUISkin>, guiskin, nullptr) /* "MainGui" */     \
    X(float, TwoPi, 6.2831855f)                                              \
    /* player progress and profile, loaded from the store at start-up */     \
    X(int, STARS, 0)                                                         \
    X(int, CAR, 0)                  /* the stored default is 1 */            \
    X(talon::Color, COLORCAR, talon::Color{0.0f, 0.0f, 0.0f, 0.0f})          \
    X(float, DistanceKM, 0.0f)                                               \
    X(float, MaxSpeed, 0.0f)        /* raw speed units */                    \
    X(int, Quality, 0)              /* -1 low, 0 normal, 1 high */           \
    X(int, PadMode, 0)              /* 0 tilt, 1 buttons, 2 wheel */         \
    X(bool, leftHand, false)                                                 \
    X(bool, muteAll, false)                                                  \
    X(bool, muteMusic, false)                                                \
    X(bool, LOW_FPS, false)                                                  \
    X(bool, forceLOWFPS, false)                                              \
    /* screen classification and fictitious screen, computed once per run */ \
    X(bool, Tablette, false)                                                 \
    X(bool, MiniTablette, false)                                             \
    X(bool, Mini, false)                                                     \
    X(float, screenDPI, 1.0f)                                                \
    X(float, FictifWidth, 800.0f)                                            \
    X(float, FictifHeight, 480.0f)                                           \
    X(float, WidthRatio, 1.0f)                                               \
    X(float, HeightRatio, 1.0f)                                              \
    X(float, HeightRealRatio, 480.0f)                                        \
    /* game state machine */                                                 \
    X(int, Step, 0)                                                          \
    X(int, LastStep, 0)                                                      \
    X(int, MissionStep, 0)                                                   \
    X(bool, showGUI, false)                                                  \
    X(bool, showIntro, true)                                                 \
    X(bool, isInitailzed, false)                                             \
    X(bool, PauseBecauseInterstitial, false)                                 \
    /* mission state */                                                      \
    X(std::vector<OneMission>, AllMissions, {})                              \
    X(OneMission, currentMISSION, {})   /* a copy; records never change */   \
    X(int, nbMission, 0)                                                     \
    X(int, winNbStar, 0)                                                     \
    X(std::string, winScore, "")                                             \
    X(float, currentScore, 0.0f)                                             \
    X(float, currentScore2, 0.0f)                                            \
    /* shared tuning and counters */                                         \
    X(float, SpeedAdjust, 3.1f)                                              \
    X(bool, refreshObjectQuality, false)                                     \
    X(float, refreshObjectQualityTime, 0.0f)                                 \
    X(float, ObjectDistance, 0.0f)                                           \
    X(int, PubHz, 2)                                                         \
    X(int, nbMissionJouer, 0)                                                \
    X(int, nbMissionFail, 0)                                                 \
    X(int, nbMissionRefuel, 0)                                               \
    X(int, nbMissionMenu, 0)                                                 \
    X(int, constLowFps1, 30)                                                 \
    X(int, constLowFps2, 20)                                                 \
    X(bool, VERY_LOW_FPS, false)                                             \
    X(float, AudioTime, 0.0f)                                                \
    X(bool, StatOnce, false)                                                 \
    /* A handle: it tests false once the scene's toast is gone. */           \
    X(talon::Ref<Toast>, myToast, nullptr)
// clang-format on

struct Config {
#define KESTREL_DECLARE_CONFIG_FIELD(type, name, ...) static inline type name = __VA_ARGS__;
    KESTREL_CONFIG_FIELDS(KESTREL_DECLARE_CONFIG_FIELD)
#undef KESTREL_DECLARE_CONFIG_FIELD

    // Game step (Step, LastStep). 2 and 4 are tested but never entered.
    static constexpr int stepRotation = 0;
    static constexpr int stepInGame = 1;
    static constexpr int stepFin = 2;
    static constexpr int stepPause = 3;
    static constexpr int stepSlowMotion = 4;
    static constexpr int stepInGameButNotReady = 5;
    static constexpr int stepFinFailed = 6;
    static constexpr int stepIntroCam = 7;
    static constexpr int stepLoadingMission = 8;
    static constexpr int stepWinMission = 9;
    static constexpr int stepRefuel = 10;

    // Mission step (MissionStep). A lost mission stays at mstepInGame until retry or abort.
    static constexpr int mstepNone = 0;
    static constexpr int mstepLoading = 1;
    static constexpr int mstepInGame = 2;
    static constexpr int mstepEnd = 3;

    // Touch status of the on-screen controls.
    static constexpr int touchNone = 0;
    static constexpr int touchDown = 1;
    static constexpr int touchMove = 2;
    static constexpr int touchUpIn = 3;
    static constexpr int touchUpOut = 4;
    static constexpr int touchUp = 5;

    // Mission types (OneMission::Type); the gaps are kinds the game never had.
    static constexpr int typeFreeFlight = 0;
    static constexpr int typeParking = 2;
    static constexpr int typeCheckpoint = 5;
    static constexpr int typeFollowMe = 8;
    static constexpr int typeBirds = 19;
    static constexpr int typeParcours = 22;
    static constexpr int typeRace = 24;
    static constexpr int typeNoEscape = 25;
    static constexpr int typeDemolition = 26;
    static constexpr int typePedestrian = 27;
    static constexpr int typeSurvive = 28;
    static constexpr int typeDodge = 29;
    static constexpr int typeDemolitionCount = 30;
    static constexpr int typeRescue = 31;
    static constexpr int typeRadar = 32;
    static constexpr int typeRescueHiker = 33;
    static constexpr int typeTowingCar = 34;
    static constexpr int typeCargo = 35;
    static constexpr int typeSpeedTrap = 37;

    // Puts every field back to its program-start value. The game never does this during a
    // run; tests and tools that need a fresh run do.
    static void ResetToDefaults();
};

// Every field by its name, for dumps and inspectors. Colours are {r, g, b, a}, the catalogue
// is the list of its Ids, the current mission its Id, the GUI skin and the toast null when
// unset or else their type name.
nlohmann::json ConfigToJson();

// Sets the named fields (scenario runner, developer tools); returns the names it did not know.
// The catalogue, the current record and the handles are read-only here.
std::vector<std::string> ConfigSetFromJson(const nlohmann::json& values);
