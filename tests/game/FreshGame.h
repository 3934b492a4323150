// The state a test of game behaviour starts from: an empty engine on the real assets, an
// empty store, the global state at its defaults and the mission catalogue built.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/missions/GarageAnalytics.h"
#include "engine/core/SourceTree.h"

namespace fresh_game {

inline void Reset() {
    talon::Engine::Get().Reset();
    talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    talon::PlayerPrefs::CloseWithoutSaving();
    talon::PlayerPrefs::DeleteAll();
    Config::ResetToDefaults();
    GarageAnalytics::ResetToDefaults();
    InitMissions::setAllMissions();
}

}  // namespace fresh_game
