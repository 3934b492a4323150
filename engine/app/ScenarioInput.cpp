/*
 * Turns scenario steps into player input. Each handler checks its JSON value, then passes it to
 * ScriptedInput, or for "press" straight to the button; a false return with `error` set becomes a
 * failure of the step. No handler runs a frame itself, so a script puts "wait" or "frames" steps
 * between inputs to let the game react. RegisterInputScenarioSteps has to run before a scenario
 * plays, or these kinds are reported as unknown.
 */
#include "engine/app/ScenarioInput.h"

#include "engine/app/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"

namespace talon {
namespace {

// Takes exactly two numbers and leaves `out` alone otherwise, so [1, 2, 3] is refused.
bool readPoint(const Json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = Vector2(value[0].get<float>(), value[1].get<float>());
    return true;
}

// {"key": "Escape"} taps; {"key": "W", "held": true|false} holds or lets go.
bool keyStep(const Json& args, std::string& error) {
    // The held form is read from an object value: {"key": {"name": "W", "held": true}}. The
    // reference binds to a temporary, which lives until the function ends.
    const Json& name = args.is_object() ? args.value("name", Json()) : args;
    // The comma operator stores the message first and then returns false; the handlers below use
    // the same form.
    if (!name.is_string()) return error = "key: a key name is needed", false;
    KeyCode key = KeyFromName(name.get<std::string>());
    if (key == KeyCode::None) return error = "key: unknown key \"" + name.get<std::string>() + "\"", false;
    // A "held" that is not a boolean throws here, and Scenario::runStep records it as a failed
    // step.
    if (args.is_object() && args.contains("held")) ScriptedInput::SetKey(key, args["held"].get<bool>());
    else ScriptedInput::TapKey(key);
    return true;
}

// {"finger": 0, "phase": "began"|"moved"|"ended"|"canceled", "at": [x, y]} (pixels, bottom-left)
bool touchStep(const Json& args, std::string& error) {
    if (!args.is_object()) return error = "touch: an object is needed", false;
    int finger = args.value("finger", 0);
    if (finger < 0 || finger >= ScriptedInput::MaxFingers) return error = "touch: finger out of range", false;
    std::string phase = args.value("phase", "");
    Vector2 at(0.0f);
    // A malformed "at" counts as none: "began" and "moved" are then refused, while "ended" lifts
    // the finger without giving a position.
    bool hasPoint = args.contains("at") && readPoint(args["at"], at);
    if (phase == "began" && hasPoint) ScriptedInput::TouchBegin(finger, at);
    else if (phase == "moved" && hasPoint) ScriptedInput::TouchMove(finger, at);
    else if (phase == "ended") hasPoint ? ScriptedInput::TouchEnd(finger, at) : ScriptedInput::TouchEnd(finger);
    else if (phase == "canceled") ScriptedInput::TouchCancel(finger);
    else return error = "touch: phase began/moved (with \"at\"), ended or canceled", false;
    return true;
}

// {"tap": [x, y]} or {"tap": {"at": [x, y], "finger": n}}
bool tapStep(const Json& args, std::string& error) {
    Vector2 at(0.0f);
    const Json& point = args.is_object() ? args.value("at", Json()) : args;
    if (!readPoint(point, at)) return error = "tap: a point [x, y] is needed", false;
    // The short form has no place for a finger, so it uses finger 0.
    int finger = args.is_object() ? args.value("finger", 0) : 0;
    if (finger < 0 || finger >= ScriptedInput::MaxFingers) return error = "tap: finger out of range", false;
    ScriptedInput::Tap(finger, at);
    return true;
}

// {"click": [x, y]} with the left button, or {"click": {"at": [x, y], "button": n}}
bool clickStep(const Json& args, std::string& error) {
    Vector2 at(0.0f);
    const Json& point = args.is_object() ? args.value("at", Json()) : args;
    if (!readPoint(point, at)) return error = "click: a point [x, y] is needed", false;
    int button = args.is_object() ? args.value("button", 0) : 0;
    if (button < 0 || button > 2) return error = "click: button 0, 1 or 2", false;
    ScriptedInput::Click(button, at);
    return true;
}

// {"axis": {"Vertical": 1, "Horizontal": null}}: null lets the axis go
bool axisStep(const Json& args, std::string& error) {
    if (!args.is_object()) return error = "axis: an object of axis names is needed", false;
    for (const auto& [name, value] : args.items()) {
        // Axes are applied as they are read, so those before a bad entry stay changed when the
        // step fails.
        if (value.is_null()) ScriptedInput::ClearAxis(name);
        else if (value.is_number()) ScriptedInput::SetAxis(name, value.get<float>());
        else return error = "axis: " + name + " needs a number or null", false;
    }
    return true;
}

// {"tilt": [x, y, z]} in g, or {"tilt": null} to let go
bool tiltStep(const Json& args, std::string& error) {
    if (args.is_null()) return ScriptedInput::ClearAcceleration(), true;
    if (!args.is_array() || args.size() != 3) return error = "tilt: [x, y, z] or null", false;
    // Only the length was checked; an element that is not a number throws and fails the step
    // through runStep.
    ScriptedInput::SetAcceleration(Vector3(args[0].get<float>(), args[1].get<float>(), args[2].get<float>()));
    return true;
}

// The value is ignored, so {"release": true} and {"release": null} do the same.
bool releaseStep(const Json&, std::string&) {
    ScriptedInput::ReleaseAll();
    return true;
}

// {"press": "Canvas/WinBox/ButtonContinue"}: a retained-interface button, as a click would
bool pressStep(const Json& args, std::string& error) {
    if (!args.is_string()) return error = "press: an object path is needed", false;
    GameObject* target = GameObject::Find(args.get<std::string>());
    // A missing object and an object without a button both end as null and share one message.
    ui::Button* button = target ? target->GetComponent<ui::Button>() : nullptr;
    if (!button) return error = "press: no button at \"" + args.get<std::string>() + "\"", false;
    // Calls the button directly, with no pointer position involved; a refusal fails the step so
    // the script does not carry on as if it had been clicked.
    if (!button->Press()) return error = "press: \"" + args.get<std::string>() + "\" cannot be clicked now", false;
    return true;
}

}  // namespace

void RegisterInputScenarioSteps() {
    Scenario::RegisterStep("key", keyStep);
    Scenario::RegisterStep("touch", touchStep);
    Scenario::RegisterStep("tap", tapStep);
    Scenario::RegisterStep("click", clickStep);
    Scenario::RegisterStep("axis", axisStep);
    Scenario::RegisterStep("tilt", tiltStep);
    Scenario::RegisterStep("release", releaseStep);
    Scenario::RegisterStep("press", pressStep);
}

}  // namespace talon
