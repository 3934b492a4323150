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
std::map<std::string, Scenario::StepHandler>& stepHandlers() {
    static std::map<std::string, Scenario::StepHandler> handlers;
    return handlers;
}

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

bool withinTolerance(const Json& actual, const Json& other, double tol) {
    if (actual.is_number() && other.is_number()) return std::fabs(actual.get<double>() - other.get<double>()) <= tol;
    if (!actual.is_array() || !other.is_array() || actual.size() != other.size()) return actual == other;
    for (size_t i = 0; i < actual.size(); ++i)
        if (!withinTolerance(actual[i], other[i], tol)) return false;
    return true;
}

bool matches(const Json& actual, const Json& expected) {
    if (expected.is_object() && expected.contains("same") && expected["same"].is_string()) {
        bool found = false;
        Json other = Scenario::Lookup(expected["same"].get<std::string>(), found);
        return found && withinTolerance(actual, other, expected.value("tol", 1e-4));
    }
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
    if (expected.is_object() && expected.contains("not")) return !matches(actual, expected["not"]);
    if (expected.is_number() && actual.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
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

void Scenario::RegisterStep(const std::string& kind, StepHandler handler) { stepHandlers()[kind] = std::move(handler); }

bool Scenario::Load(const std::string& path, std::string& error) {
    std::string problem;
    Json parsed = ReadJsonFile(path, problem);
    if (parsed.is_discarded()) {
        error = path + ": " + problem;
        return false;
    }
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
    if (file.contains("steps") && !file["steps"].is_array()) {
        error = "\"steps\" must be a list";
        return false;
    }
    file_ = file;
    name_ = file.value("name", std::string());
    scene_ = file.value("scene", std::string());
    return true;
}

void Scenario::ApplyOptions(AppOptions& options) const {
    if (file_.contains("seed") && file_["seed"].is_number_unsigned()) options.seed = file_["seed"].get<unsigned>();
    if (file_.contains("screen") && file_["screen"].is_array() && file_["screen"].size() == 2) {
        options.screenWidth = file_["screen"][0].get<int>();
        options.screenHeight = file_["screen"][1].get<int>();
    }
    if (file_.contains("dpi") && file_["dpi"].is_number()) options.dpi = file_["dpi"].get<float>();
    if (file_.contains("frameTime") && file_["frameTime"].is_number()) options.frameTime = file_["frameTime"].get<float>();
    if (file_.contains("touch") && file_["touch"].is_boolean()) options.touch = file_["touch"].get<bool>();
    if (file_.contains("assets") && file_["assets"].is_string())
        options.assets = (std::filesystem::path(directory_) / file_["assets"].get<std::string>()).string();
}

void Scenario::ApplyStore() const {
    // A scenario starts from an empty store unless it says otherwise, so it repeats exactly.
    if (file_.value("freshStore", true)) PlayerPrefs::DeleteAll();
    if (file_.contains("prefs")) App::SetSection("prefs", file_["prefs"]);
}

Json Scenario::Lookup(const std::string& address, bool& found) {
    found = false;
    size_t dot = address.find('.');
    if (dot == std::string::npos) return nullptr;
    std::string section = address.substr(0, dot);
    std::string rest = address.substr(dot + 1);
    if (section == "object") {
        size_t last = rest.rfind('.');
        if (last == std::string::npos) return nullptr;
        std::string path = rest.substr(0, last), what = rest.substr(last + 1);
        GameObject* go = GameObject::Find(path);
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
        found = false;
        return nullptr;
    }
    if (section == "field") {
        // field.<object path>.<Component>.<field>
        size_t last = rest.rfind('.');
        if (last == std::string::npos) return nullptr;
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
    Json values = App::GetSection(section, Json::array({rest}));
    if (!values.is_object() || !values.contains(rest)) return nullptr;
    found = true;
    return values[rest];
}

Json Scenario::report(const Json& request) const {
    Json out = Json::object();
    if (request.is_string()) {
        bool found = false;
        out[request.get<std::string>()] = Lookup(request.get<std::string>(), found);
        return out;
    }
    if (request.is_array()) {
        for (const auto& item : request) out.update(report(item));
        return out;
    }
    if (!request.is_object()) return out;
    for (auto& [name, keys] : request.items()) {
        if (name == "label") continue;
        if (App::HasSection(name)) out[name] = App::GetSection(name, keys.is_boolean() ? Json(nullptr) : keys);
    }
    if (request.contains("label")) out["label"] = request["label"];
    return out;
}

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

bool Scenario::runStep(const Json& step, size_t index) {
    auto fail = [&](const std::string& why) {
        failures_.push_back("step " + std::to_string(index) + ": " + why);
        return false;
    };
    if (!step.is_object() || step.empty()) return fail("a step is an object with one kind");
    if (step.contains("wait")) {
        App::RunSeconds(step["wait"].get<double>());
    } else if (step.contains("frames")) {
        long long n = step["frames"].get<long long>();
        for (long long i = 0; i < n && !App::quitRequested(); ++i) App::StepFrame();
    } else if (step.contains("until")) {
        // {"until": {address: value}, "timeout": seconds}: frames until the check holds
        double timeout = step.value("timeout", 30.0);
        const double start = Time::unscaledTime;
        while (true) {
            bool all = true;
            for (auto& [address, expected] : step["until"].items()) {
                bool found = false;
                Json actual = Lookup(address, found);
                if (!found || !matches(actual, expected)) all = false;
            }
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
        const MethodInfo* m = target->type() ? target->type()->method(c.value("method", "")) : nullptr;
        if (!m) return fail("no operation " + c.value("method", "") + " on " + c.value("component", ""));
        Json result = m->call(*target, c.value("args", Json::array()));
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
        go->SetActive(step["active"].value("value", true));
    } else if (step.contains("section")) {
        for (auto& [name, values] : step["section"].items())
            if (!App::SetSection(name, values)) return fail("cannot set section " + name);
    } else if (step.contains("load")) {
        if (!Engine::Get().scenes().LoadSceneNow(step["load"].get<std::string>())) return fail("no scene " + step["load"].dump());
    } else if (step.contains("pause")) {
        App::SetPaused(step["pause"].get<bool>());
    } else if (step.contains("report")) {
        reports_.push_back(report(step["report"]));
    } else if (step.contains("expect")) {
        return expect(step["expect"], index);
    } else {
        const std::string kind = step.begin().key();
        auto it = stepHandlers().find(kind);
        if (it == stepHandlers().end()) return fail("unknown step kind \"" + kind + "\"");
        std::string error;
        if (!it->second(step[kind], error)) return fail(kind + ": " + error);
    }
    return true;
}

bool Scenario::Play() {
    const Json steps = file_.value("steps", Json::array());
    for (size_t i = 0; i < steps.size() && !App::quitRequested(); ++i) runStep(steps[i], i);
    Json out = {{"scenario", name_}, {"ok", failures_.empty()}, {"reports", reports_}, {"failures", failures_}};
    if (file_.contains("report")) out["final"] = report(file_["report"]);
    std::printf("%s\n", out.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    std::fflush(stdout);
    for (const auto& f : failures_) std::fprintf(stderr, "scenario %s: %s\n", name_.c_str(), f.c_str());
    return failures_.empty();
}

}  // namespace talon
