/*
 * Plays a JSON test script against the running engine and prints a JSON report of what happened.
 * Load or LoadJson checks the file's settings first; ApplyOptions and ApplyStore then hand them to
 * the app without checking again, so neither belongs before a successful load. Play walks the
 * steps through runStep and playStep, which act on the engine and gather their results in reports_
 * and failures_. Expectations, waits and reports read engine values through Lookup, which turns a
 * dotted address into a JSON value, and matches decides whether that value is good enough. Kinds
 * not built into playStep come from a shared table filled by RegisterStep.
 */
#include "engine/app/Scenario.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace talon {
namespace {
// The table is a function-local static, built on first use, so a registration made during static
// initialisation finds it ready.
std::map<std::string, Scenario::StepHandler>& stepHandlers() {
    static std::map<std::string, Scenario::StepHandler> handlers;
    return handlers;
}

// Returns null with `error` filled when the object or the component is missing; on success `error`
// is left as it was.
Component* findComponent(const std::string& objectPath, const std::string& typeName, std::string& error) {
    GameObject* go = GameObject::Find(objectPath);
    if (!go) {
        error = "no object \"" + objectPath + "\"";
        return nullptr;
    }
    Component* c = go->GetComponent(typeName);
    if (!c) error = "object \"" + objectPath + "\" has no " + typeName;
    return c;
}

// Longest a single step may wait, in game seconds or frames (an hour at 60 frames a second):
// a scenario is a test, and a step that waits for ever is a hang.
constexpr double kMaxStepSeconds = 3600.0;
constexpr long long kMaxStepFrames = 216000;

// Typed reads of a scenario's values: each names the field and what it wanted, and none
// throws, whatever the file holds.
std::string wantedMessage(const std::string& field, const std::string& wanted, const Json& found) {
    return "\"" + field + "\": wanted " + wanted + ", found " + JsonKindName(found);
}

// Both bounds are inclusive. A missing key and a value of the wrong kind or out of range end in
// the same message, the missing one shown as null. `out` changes only on success, so a caller's
// default survives a failed read.
bool readNumber(const Json& owner, const char* key, double low, double high, double& out, std::string& error) {
    const Json* value = owner.is_object() && owner.contains(key) ? &owner[key] : nullptr;
    if (value && value->is_number()) {
        const double d = value->get<double>();
        if (std::isfinite(d) && d >= low && d <= high) {
            out = d;
            return true;
        }
    }
    error = wantedMessage(key, "a number " + FormatShortest(low) + ".." + FormatShortest(high), value ? *value : Json());
    return false;
}

bool readText(const Json& owner, const char* key, std::string& out, std::string& error) {
    const Json* value = owner.is_object() && owner.contains(key) ? &owner[key] : nullptr;
    if (value && value->is_string()) {
        out = value->get<std::string>();
        return true;
    }
    error = wantedMessage(key, "a text", value ? *value : Json());
    return false;
}

// Reads `key` only when present.
template <class Read>
bool readIfPresent(const Json& owner, const char* key, std::string& error, Read read) {
    // An absent key passes without calling `read`, which makes the field optional but still strict
    // when it is given.
    return !owner.contains(key) || read(error);
}

// The tolerance is absolute and applies to each number inside nested arrays. With 0.01, [1, 2] and
// [1.005, 2] agree. Other kinds, and arrays of different length, must be equal outright.
bool withinTolerance(const Json& actual, const Json& other, double tol) {
    if (actual.is_number() && other.is_number()) return std::fabs(actual.get<double>() - other.get<double>()) <= tol;
    if (!actual.is_array() || !other.is_array() || actual.size() != other.size()) return actual == other;
    for (size_t i = 0; i < actual.size(); ++i)
        if (!withinTolerance(actual[i], other[i], tol)) return false;
    return true;
}

// The forms are tried in order and the first that fits decides: an object with both "min" and
// "not" is judged by its range alone. An object with none of these words is compared literally at
// the end.
bool matches(const Json& actual, const Json& expected) {
    // "same" compares with another live value, read now and not when the scenario loaded. If that
    // address is not found the check fails.
    if (expected.is_object() && expected.contains("same") && expected["same"].is_string()) {
        bool found = false;
        Json other = Scenario::Lookup(expected["same"].get<std::string>(), found);
        return found && withinTolerance(actual, other, expected.value("tol", 1e-4));
    }
    // Either bound may stand alone and both are inclusive. A value that is not a number fails
    // here, even if the other side is missing.
    if (expected.is_object() && (expected.contains("min") || expected.contains("max"))) {
        if (!actual.is_number()) return false;
        double v = actual.get<double>();
        if (expected.contains("min") && v < expected["min"].get<double>()) return false;
        if (expected.contains("max") && v > expected["max"].get<double>()) return false;
        return true;
    }
    if (expected.is_object() && expected.contains("approx")) {
        double tol = expected.value("tol", 1e-3);
        return actual.is_number() && std::fabs(actual.get<double>() - expected["approx"].get<double>()) <= tol;
    }
    // The inner expectation can be of any form, so {"not": {"min": 3}} holds for 2. It also holds
    // for a text, because the range test refuses anything but numbers.
    if (expected.is_object() && expected.contains("not")) return !matches(actual, expected["not"]);
    // The slack grows with the expected value but never drops below 1e-4: expecting 5000 accepts
    // 0.5 either way, expecting 0.2 accepts 0.0001.
    if (expected.is_number() && actual.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
    // Lets a script write 1 or 0 for a flag. It works one way only: an expected true does not
    // match an actual 1.
    if (expected.is_number() && actual.is_boolean()) return (expected.get<double>() != 0) == actual.get<bool>();
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!matches(actual[i], expected[i])) return false;
        return true;
    }
    return actual == expected;
}
}  // namespace

// Registering a kind again replaces its handler. playStep tests its built-in kinds first, so a
// handler named like one of them, such as "wait", is not reached.
void Scenario::RegisterStep(const std::string& kind, StepHandler handler) { stepHandlers()[kind] = std::move(handler); }

bool Scenario::Load(const std::string& path, std::string& error) {
    std::string problem;
    Json parsed = ReadJsonFile(path, problem);
    if (parsed.is_discarded()) {
        error = path + ": " + problem;
        return false;
    }
    // LoadJson sets name_ from the file, so the fallback to the path must come after it.
    // directory_ is set only here; a scenario given straight to LoadJson on a new object resolves
    // "assets" against the working directory.
    if (!LoadJson(parsed, error)) return false;
    if (name_.empty()) name_ = path;
    directory_ = std::filesystem::path(path).parent_path().string();
    return true;
}

bool Scenario::LoadJson(const Json& file, std::string& error) {
    if (!file.is_object()) {
        error = "a scenario is a JSON object";
        return false;
    }
    // Passes when the key is absent; otherwise the given Json member function tests the value's
    // kind.
    auto isKind = [&](const char* key, bool (Json::*test)() const, const char* wanted) {
        if (!file.contains(key) || (file[key].*test)()) return true;
        error = wantedMessage(key, wanted, file[key]);
        return false;
    };
    double number = 0;
    // The chain stops at the first bad field, so `error` names just that one. `number` is scratch
    // space: the values are read again from file_ when they are applied.
    const bool valid =
        isKind("steps", &Json::is_array, "a list of steps") && isKind("name", &Json::is_string, "a text") &&
        isKind("scene", &Json::is_string, "a text") && isKind("assets", &Json::is_string, "a text") &&
        isKind("touch", &Json::is_boolean, "true or false") && isKind("freshStore", &Json::is_boolean, "true or false") &&
        isKind("prefs", &Json::is_object, "an object of stored keys") &&
        readIfPresent(file, "seed", error, [&](std::string& e) { return readNumber(file, "seed", 0, 4294967295.0, number, e) && number == std::floor(number); }) &&
        readIfPresent(file, "dpi", error, [&](std::string& e) { return readNumber(file, "dpi", 0, kMaxDpi, number, e); }) &&
        readIfPresent(file, "frameTime", error, [&](std::string& e) { return readNumber(file, "frameTime", kMinFrameTime, kMaxFrameTime, number, e); });
    if (!valid) {
        // A seed such as 1.5 passes the range check and fails only the whole-number test, which
        // writes no message. That case is recognised by `error` still being empty, so callers
        // should pass an empty one in.
        if (error.empty()) error = wantedMessage("seed", "a whole number 0..4294967295", file["seed"]);
        return false;
    }
    if (file.contains("screen")) {
        const Json& screen = file["screen"];
        int width = 0, height = 0;
        // The pair is turned into text, [1280, 720] into "1280x720", so that ParseSize judges it.
        // Going through long long keeps a size like 3000000000 from being cut down to an int
        // before it is judged.
        const bool ok = screen.is_array() && screen.size() == 2 && screen[0].is_number_integer() &&
                        screen[1].is_number_integer() &&
                        ParseSize(std::to_string(screen[0].get<long long>()) + "x" + std::to_string(screen[1].get<long long>()), width, height);
        if (!ok) {
            error = wantedMessage("screen", "[width, height] in pixels, 1..16384", screen);
            return false;
        }
    }
    // Members change only after every check has passed, so a refused file leaves the earlier
    // contents in place.
    file_ = file;
    name_ = file.value("name", std::string());
    scene_ = file.value("scene", std::string());
    return true;
}

// Every value was checked by LoadJson.
void Scenario::ApplyOptions(AppOptions& options) const {
    // The cast relies on the 0..4294967295 range kept at load; a double holds each whole number in
    // that range exactly.
    if (file_.contains("seed")) options.seed = static_cast<unsigned>(file_["seed"].get<double>());
    if (file_.contains("screen")) {
        options.screenWidth = file_["screen"][0].get<int>();
        options.screenHeight = file_["screen"][1].get<int>();
    }
    if (file_.contains("dpi")) options.dpi = file_["dpi"].get<float>();
    if (file_.contains("frameTime")) {
        options.frameTime = file_["frameTime"].get<float>();
        options.frameTimeGiven = true;
    }
    if (file_.contains("touch")) options.touch = file_["touch"].get<bool>();
    // Joining paths this way keeps an absolute "assets" as it is and puts the file's directory
    // before a relative one.
    if (file_.contains("assets"))
        options.assets = (std::filesystem::path(directory_) / file_["assets"].get<std::string>()).string();
}

void Scenario::ApplyStore() const {
    // A scenario starts from an empty store unless it says otherwise, so it repeats exactly.
    if (file_.value("freshStore", true)) PlayerPrefs::DeleteAll();
    // Comes after the wipe, or the scenario's own keys would be deleted too. With "freshStore":
    // false they are laid over what the store already holds.
    if (file_.contains("prefs")) App::SetSection("prefs", file_["prefs"]);
}

// The text before the first dot picks the source. `found` tells a missing value from one that is
// really null, so callers must test it before using the result. The built-in sources are tried
// before the app's sections, so a section named "object", "field" or "time" cannot be reached by
// address.
Json Scenario::Lookup(const std::string& address, bool& found) {
    found = false;
    size_t dot = address.find('.');
    if (dot == std::string::npos) return nullptr;
    std::string section = address.substr(0, dot);
    std::string rest = address.substr(dot + 1);
    if (section == "object") {
        // Splitting at the last dot lets an object path contain dots: "object.Wheel.L.position"
        // asks for the position of "Wheel.L".
        size_t last = rest.rfind('.');
        if (last == std::string::npos) return nullptr;
        std::string path = rest.substr(0, last), what = rest.substr(last + 1);
        GameObject* go = GameObject::Find(path);
        // Answered before the null check, so a script can expect false for an object that is gone.
        // Every other property of a missing object counts as not found.
        if (what == "exists") {
            found = true;
            return go != nullptr;
        }
        if (!go) return nullptr;
        found = true;
        if (what == "position") return FieldCodec<Vector3>::Write(go->transform()->position());
        if (what == "rotation") return FieldCodec<Vector3>::Write(go->transform()->eulerAngles());
        if (what == "active") return go->activeInHierarchy();
        if (what == "activeSelf") return go->activeSelf();
        if (what == "name") return go->name();
        if (what == "layer") return go->layer();
        // Takes back the true set above, since none of the known properties matched.
        found = false;
        return nullptr;
    }
    if (section == "field") {
        // field.<object path>.<Component>.<field>
        size_t last = rest.rfind('.');
        if (last == std::string::npos) return nullptr;
        // Read from the right: in "Player.CarControl.motor" the last dot cuts off the field and
        // the one before it the component, leaving "Player" as the path.
        size_t mid = rest.rfind('.', last - 1);
        if (mid == std::string::npos) return nullptr;
        std::string error;
        Component* c = findComponent(rest.substr(0, mid), rest.substr(mid + 1, last - mid - 1), error);
        if (!c || !c->type()) return nullptr;
        const FieldInfo* f = c->type()->field(rest.substr(last + 1));
        if (!f) return nullptr;
        found = true;
        return f->get(*c);
    }
    if (section == "time") {
        found = true;
        if (rest == "time") return Time::time;
        if (rest == "unscaled") return Time::unscaledTime;
        if (rest == "scale") return Time::timeScale;
        if (rest == "frame") return Time::frameCount;
        found = false;
        return nullptr;
    }
    if (section == "scene" && rest == "name") {
        found = true;
        return Engine::Get().scenes().activeSceneName();
    }
    if (!App::HasSection(section)) return nullptr;
    // Asks for the one key instead of the whole section. Dots left in `rest` belong to the key, so
    // "prefs.level.1" reads the key "level.1".
    Json values = App::GetSection(section, Json::array({rest}));
    if (!values.is_object() || !values.contains(rest)) return nullptr;
    found = true;
    return values[rest];
}

// A text is one address, a list merges the reports of its items, and an object maps section names
// to the keys wanted.
Json Scenario::report(const Json& request) const {
    Json out = Json::object();
    if (request.is_string()) {
        bool found = false;
        // An address that is not found is reported as null and does not fail the scenario.
        out[request.get<std::string>()] = Lookup(request.get<std::string>(), found);
        return out;
    }
    if (request.is_array()) {
        // A later item with the same name overwrites an earlier one.
        for (const auto& item : request) out.update(report(item));
        return out;
    }
    if (!request.is_object()) return out;
    for (auto& [name, keys] : request.items()) {
        if (name == "label") continue;
        // A boolean in place of a key list asks for the whole section. Unknown section names are
        // left out of the result.
        if (App::HasSection(name)) out[name] = App::GetSection(name, keys.is_boolean() ? Json(nullptr) : keys);
    }
    if (request.contains("label")) out["label"] = request["label"];
    return out;
}

// Goes on after a mismatch, so one step can add several failures, each with the actual and the
// expected value.
bool Scenario::expect(const Json& checks, size_t index) {
    bool ok = true;
    if (!checks.is_object()) return ok;
    for (auto& [address, expected] : checks.items()) {
        bool found = false;
        Json actual = Lookup(address, found);
        if (!found || !matches(actual, expected)) {
            failures_.push_back("step " + std::to_string(index) + ": " + address + " is " +
                                (found ? actual.dump() : std::string("not found")) + ", expected " + expected.dump());
            ok = false;
        }
    }
    return ok;
}

// Only JSON exceptions are caught here. Whatever the step did before the throw stays done.
bool Scenario::runStep(const Json& step, size_t index) {
    try {
        return playStep(step, index);
    } catch (const Json::exception& e) {
        // A value of a kind the step did not check for: the step fails, the run goes on.
        failures_.push_back("step " + std::to_string(index) + ": a value of the wrong kind (" + e.what() + ")");
        return false;
    }
}

// The first kind matched in the chain below is the one carried out, so a step holding both "wait"
// and "frames" only waits. A failure is recorded with the step's zero-based index.
bool Scenario::playStep(const Json& step, size_t index) {
    auto fail = [&](const std::string& why) {
        failures_.push_back("step " + std::to_string(index) + ": " + why);
        return false;
    };
    std::string error;
    double number = 0;
    if (!step.is_object() || step.empty()) return fail("a step is an object with one kind");
    // These checks come before any action, so the value() calls and loops further down can count
    // on objects and texts.
    for (const char* key : {"until", "call", "send", "set", "active", "section", "expect"})
        if (step.contains(key) && !step[key].is_object()) return fail(wantedMessage(key, "an object", step[key]));
    for (const char* key : {"object", "component", "method"})
        for (const char* kind : {"call", "send", "set", "active"})
            if (step.contains(kind) && step[kind].contains(key) && !step[kind][key].is_string())
                return fail(wantedMessage(std::string(kind) + "." + key, "a text", step[kind][key]));
    if (step.contains("wait")) {
        if (!readNumber(step, "wait", 0, kMaxStepSeconds, number, error)) return fail(error);
        App::RunSeconds(number);
    } else if (step.contains("frames")) {
        if (!readNumber(step, "frames", 0, double(kMaxStepFrames), number, error)) return fail(error);
        // A fraction is cut off: 2.5 runs two frames. A quit request ends the loop early without
        // failing the step.
        const long long n = static_cast<long long>(number);
        for (long long i = 0; i < n && !App::quitRequested(); ++i) App::StepFrame();
    } else if (step.contains("until")) {
        // {"until": {address: value}, "timeout": seconds}: frames until the check holds
        double timeout = 30.0;
        if (step.contains("timeout") && !readNumber(step, "timeout", 0, kMaxStepSeconds, timeout, error)) return fail(error);
        // Unscaled time keeps the timeout running while the game's time scale is 0.
        const double start = Time::unscaledTime;
        while (true) {
            bool all = true;
            for (auto& [address, expected] : step["until"].items()) {
                bool found = false;
                Json actual = Lookup(address, found);
                if (!found || !matches(actual, expected)) all = false;
            }
            // Tested before the timeout and before stepping: a condition that already holds costs
            // no frame, and one that comes true on the last allowed frame still passes.
            if (all) break;
            if (Time::unscaledTime - start > timeout || App::quitRequested())
                return fail("timed out waiting for " + step["until"].dump());
            App::StepFrame();
        }
    } else if (step.contains("call")) {
        const Json& c = step["call"];
        std::string error;
        Component* target = findComponent(c.value("object", ""), c.value("component", ""), error);
        if (!target) return fail(error);
        // A component may have no type information, in which case it has no operations to call and
        // the step fails.
        const MethodInfo* m = target->type() ? target->type()->method(c.value("method", "")) : nullptr;
        if (!m) return fail("no operation " + c.value("method", "") + " on " + c.value("component", ""));
        const Json args = c.value("args", Json::array());
        if (!args.is_array()) return fail(wantedMessage("call.args", "a list", args));
        Json result = m->call(*target, args);
        // The result is kept only when the step asks for it; the value of "report" becomes its
        // label.
        if (c.contains("report")) reports_.push_back(Json{{"label", c["report"]}, {"result", result}});
    } else if (step.contains("send")) {
        GameObject* go = GameObject::Find(step["send"].value("object", ""));
        if (!go || !go->SendMessage(step["send"].value("method", ""))) return fail("send " + step["send"].dump());
    } else if (step.contains("set")) {
        const Json& s = step["set"];
        std::string error;
        Component* target = findComponent(s.value("object", ""), s.value("component", ""), error);
        if (!target) return fail(error);
        SceneLoader::ApplyFields(*target, s.value("fields", Json::object()), nullptr, "scenario");
    } else if (step.contains("active")) {
        GameObject* go = GameObject::Find(step["active"].value("object", ""));
        if (!go) return fail("no object " + step["active"].dump());
        const Json value = step["active"].value("value", Json(true));
        if (!value.is_boolean()) return fail(wantedMessage("active.value", "true or false", value));
        go->SetActive(value.get<bool>());
    } else if (step.contains("section")) {
        // Sections are set one by one, so those before a refused one keep their new values.
        for (auto& [name, values] : step["section"].items())
            if (!App::SetSection(name, values)) return fail("cannot set section " + name);
    } else if (step.contains("load")) {
        std::string scene;
        if (!readText(step, "load", scene, error)) return fail(error);
        if (!Engine::Get().scenes().LoadSceneNow(scene)) return fail("no scene " + step["load"].dump());
    } else if (step.contains("pause")) {
        if (!step["pause"].is_boolean()) return fail(wantedMessage("pause", "true or false", step["pause"]));
        App::SetPaused(step["pause"].get<bool>());
    } else if (step.contains("report")) {
        reports_.push_back(report(step["report"]));
    } else if (step.contains("expect")) {
        return expect(step["expect"], index);
    } else {
        // The kind is the first key in the JSON object's own order, so a step meant for a
        // registered handler should carry that key alone.
        const std::string kind = step.begin().key();
        auto it = stepHandlers().find(kind);
        if (it == stepHandlers().end()) return fail("unknown step kind \"" + kind + "\"");
        std::string error;
        if (!it->second(step[kind], error)) return fail(kind + ": " + error);
    }
    return true;
}

// A failed step does not stop the run; only a quit request does. The lists of reports and failures
// are not cleared here, so playing the same object twice adds to them.
bool Scenario::Play() {
    const Json steps = file_.value("steps", Json::array());
    for (size_t i = 0; i < steps.size() && !App::quitRequested(); ++i) runStep(steps[i], i);
    Json out = {{"scenario", name_}, {"ok", failures_.empty()}, {"reports", reports_}, {"failures", failures_}};
    // Read after the last step, so it shows the state the scenario ended in.
    if (file_.contains("report")) out["final"] = report(file_["report"]);
    // Invalid UTF-8 in a value is replaced, as a strict dump would throw and lose the whole
    // report.
    std::printf("%s\n", out.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    std::fflush(stdout);
    for (const auto& f : failures_) std::fprintf(stderr, "scenario %s: %s\n", name_.c_str(), f.c_str());
    return failures_.empty();
}

}  // namespace talon
