// The program's main loop: parses the command line, opens the stored settings, loads the
// first scene and runs frames, in a window or headless with a fixed frame time; prints the
// requested JSON dump and saves the store at exit.
#pragma once

#include <functional>
#include <string>

#include <vector>

#include "engine/app/Options.h"
#include "engine/core/FieldCodec.h"

namespace talon {

struct AppHooks {
    // The scene opened without --scene: the first of these that exists (a game still being
    // built may lack its front scene).
    std::vector<std::string> defaultScenes;
    // Runs after the store is open and before the first scene loads.
    std::function<void(const AppOptions&)> beforeFirstScene;
    // Runs once the options, the assets and the first scene's name are known, before the
    // window opens: start-up work may begin on other threads here.
    std::function<void(const AppOptions&, const std::string& firstScene)> atStart;
    // Runs after the first scene loaded (and its creation hooks ran).
    std::function<void(const AppOptions&)> afterFirstScene;
    // Replaces the frame loop when it returns a value >= 0 (e.g. a game's autoplay mode).
    std::function<int(const AppOptions&)> customRun;
};

class App {
public:
    static int Run(int argc, const char* const* argv, const AppHooks& hooks);

    static const AppOptions& options();
    static bool headless();
    // Runs one frame the way the main loop does (headless: the fixed frame time).
    static void StepFrame();
    // Frames until `seconds` of game time passed (or of real time when the time scale is 0).
    static void RunSeconds(double seconds);

    // Sections for --dump and the scenario runner ("config", "prefs", ...). The getter gets
    // the requested keys (null: all) and returns an object.
    using SectionGetter = std::function<Json(const Json& keys)>;
    using SectionSetter = std::function<void(const Json& values)>;
    static void AddSection(const std::string& name, SectionGetter getter, SectionSetter setter = nullptr);
    static Json GetSection(const std::string& name, const Json& keys = nullptr);
    static bool SetSection(const std::string& name, const Json& values);
    static bool HasSection(const std::string& name);

    // The app goes to the background or comes back: the components hear of it, and the
    // store is saved on the way out, as the phone platform does.
    static void SetPaused(bool paused);
    // Saves the store (app paused or quitting).
    static void SaveStore();
    // Asks the loop to stop after this frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace talon
