// The scenario runner: a JSON file that sets the store and the seed, loads a scene, steps
// time, calls named component operations, sets fields, checks expectations and reports
// what it was asked to. The format is documented in tests/scenario/README.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/core/FieldCodec.h"

namespace talon {

class Scenario {
public:
    // A step kind modules or the game add ("tap", "press", "axis" ...). Returns false with
    // `error` set when the step cannot be carried out.
    using StepHandler = std::function<bool(const Json& args, std::string& error)>;
    static void RegisterStep(const std::string& kind, StepHandler handler);

    bool Load(const std::string& path, std::string& error);
    bool LoadJson(const Json& file, std::string& error);
    // Headless unless the file asks for a window ("window": true), as screenshots of a
    // scripted screen need.
    bool wantsHeadless() const { return !(file_.contains("window") && file_["window"].is_boolean() && file_["window"].get<bool>()); }
    const std::string& sceneName() const { return scene_; }
    // Seed, screen and frame time from the file.
    void ApplyOptions(AppOptions& options) const;
    // The "prefs" of the file, written into the (open) store before the scene loads.
    void ApplyStore() const;
    // Plays the steps; prints the report; true when every expectation held.
    bool Play();

    // A value by address: "config.Step", "prefs.stars", "object.Player.position",
    // "field.Player.CarControl.motor" (object paths may contain '/').
    static Json Lookup(const std::string& address, bool& found);

private:
    bool runStep(const Json& step, size_t index);
    bool playStep(const Json& step, size_t index);
    Json report(const Json& request) const;
    bool expect(const Json& checks, size_t index);

    Json file_;
    std::string name_;
    std::string scene_;
    std::string directory_;  // of the file: "assets" is relative to it
    std::vector<Json> reports_;
    std::vector<std::string> failures_;
};

}  // namespace talon
