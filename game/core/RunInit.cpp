#include "game/core/RunInit.h"

#include "engine/core/Format.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/ScreenClass.h"
#include "game/core/StoredSettings.h"
#include "game/core/Utils.h"

namespace {
std::string boolText(bool v) { return v ? "True" : "False"; }
}  // namespace

bool InitializeRunOnce(int screenWidth, int screenHeight, float screenDpi) {
    if (Config::isInitailzed) return Config::muteAll;
    ApplyScreenClass(ClassifyScreen(screenWidth, screenHeight, screenDpi));
    if (Config::DEBUG) {
        const int longSide = screenWidth > screenHeight ? screenWidth : screenHeight;
        Utils::Log("Mini : " + boolText(Config::Mini) + " - Tablette : " + boolText(Config::Tablette) +
                   " - MiniTablette : " + boolText(Config::MiniTablette) + " - DPI : " +
                   talon::FormatShortest(screenDpi) + "(" + std::to_string(longSide) + ")");
    }
    InitMissions::setAllMissions();
    const bool pauseListener = LoadStoredSettings();
    Config::isInitailzed = true;
    return pauseListener;
}
