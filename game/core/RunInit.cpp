/*
 * Sets up the device, screen measures, mission catalogue, stored settings and GUI skin on the
 * first call, and marks this in a shared Config flag. The screen class is applied before the debug
 * log, which reads it back from Config.
 */
#include "game/core/RunInit.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Resources.h"
#include "engine/ui/GUISkin.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/ScreenClass.h"
#include "game/core/StoredSettings.h"
#include "game/core/Utils.h"

namespace {
std::string boolText(bool v) { return v ? "True" : "False"; }
}  // namespace

bool InitializeRunOnce(int screenWidth, int screenHeight, float screenDpi) {
    // Later calls report the present mute state, which may have changed since the first one.
    if (Config::isInitailzed) return Config::muteAll;
    talon::Application::neverSleep = true;
    talon::Application::qualityLevel = 1;
    talon::Application::targetFrameRate = 60;
    ApplyScreenClass(ClassifyScreen(screenWidth, screenHeight, screenDpi));
    if (Config::DEBUG) {
        const int longSide = screenWidth > screenHeight ? screenWidth : screenHeight;
        Utils::Log("Mini : " + boolText(Config::Mini) + " - Tablette : " + boolText(Config::Tablette) +
                   " - MiniTablette : " + boolText(Config::MiniTablette) + " - DPI : " +
                   talon::FormatShortest(screenDpi) + "(" + std::to_string(longSide) + ")");
    }
    InitMissions::setAllMissions();
    const bool pauseListener = LoadStoredSettings();
    talon::AudioListener::setPause(pauseListener);
    Config::guiskin = talon::Resources::Load<talon::GUISkin>("MainGui");
    // Set last, so the flag is true only when all the steps above have run.
    Config::isInitailzed = true;
    return pauseListener;
}
