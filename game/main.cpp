// kestrel: the game's program. The engine's shell runs the frames; the game adds its state
// to the dumps and the scenario runner, and its once-per-run start-up.
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataPath.h"
#include "engine/core/Screen.h"
#include "game/autopilot/AutoplayOptions.h"
#include "game/autopilot/Soak.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "game/menu/DesktopSettings.h"
#include "game/services/ServiceOptions.h"
#include "game/world/IslandGenerator.h"

namespace {
void registerConfigSection() {
    talon::App::AddSection(
        "config",
        [](const nlohmann::json& keys) {
            nlohmann::json all = ConfigToJson();
            if (!keys.is_array()) return all;
            nlohmann::json some = nlohmann::json::object();
            for (const auto& k : keys)
                if (k.is_string() && all.contains(k.get<std::string>())) some[k.get<std::string>()] = all[k.get<std::string>()];
            return some;
        },
        [](const nlohmann::json& values) {
            for (const std::string& name : ConfigSetFromJson(values)) talon::Log::Warning("Config has no field " + name);
        });
}
// Where this run reads its assets and keeps its store (an installed program: under its prefix).
void registerPathsSection() {
    talon::App::AddSection(
        "paths",
        [](const nlohmann::json&) {
            return nlohmann::json{{"assets", talon::Resources::AssetsRoot().string()},
                                  {"data", talon::PersistentDataPath().string()}};
        },
        nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    talon::AppHooks hooks;
    // The menu opens the game (the driving scene only for an assets folder without one).
    hooks.defaultScenes = {"Menu", "FreeFlight"};
    // The driving scene's island is generated while the window opens and the scene loads.
    hooks.atStart = [](const talon::AppOptions&, const std::string& firstScene) {
        if (firstScene == "FreeFlight") IslandGenerator::Prefetch();
    };
    hooks.beforeFirstScene = [](const talon::AppOptions& options) {
        registerConfigSection();
        registerPathsSection();
        // The player's window, volumes and keys; a window asked for on the command line wins.
        const bool windowChosen = options.headless || options.windowGiven || options.fullscreen;
        DesktopSettings::ApplyAtStart(windowChosen);
    };
    // A scene's start-up object runs the once-per-run initialisation; a run without one
    // (no scene, a test scene) still gets the same state, computed by the same function.
    hooks.afterFirstScene = [](const talon::AppOptions&) {
        InitializeRunOnce(talon::Screen::width, talon::Screen::height, talon::Screen::dpi);
    };
    // --autoplay: the autopilot plays missions instead of the frame loop.
    InstallAutoplay(hooks);
    // --xpr-host, --analytics-collector, --https-ca.
    InstallServiceOptions(hooks);
    // --soak: random legal input through every scene and mission for a stretch of real time.
    Soak::Install(hooks);
    return talon::App::Run(argc, argv, hooks);
}
