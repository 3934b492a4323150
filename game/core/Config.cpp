/*
 * Resets, dumps and sets the static Config fields by expanding the one field list with a different
 * macro each time. The field's type picks the DumpValue or ReadValue overload, so a field of a new
 * type needs a matching DumpValue, while reading falls back to a template that ignores the value.
 * Both JSON directions use the field's C++ name as the key.
 */
#include "game/core/Config.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "game/missions/Toast.h"

void Config::ResetToDefaults() {
// The default comes in as __VA_ARGS__ because one like the colour's {0, 0, 0, 0} holds commas,
// which the preprocessor would split into several arguments.
#define KESTREL_RESET_CONFIG_FIELD(type, name, ...) Config::name = __VA_ARGS__;
    KESTREL_CONFIG_FIELDS(KESTREL_RESET_CONFIG_FIELD)
#undef KESTREL_RESET_CONFIG_FIELD
}

namespace {

nlohmann::json DumpValue(bool value) { return value; }
nlohmann::json DumpValue(int value) { return value; }
nlohmann::json DumpValue(const std::string& value) { return value; }

// A float widened as is would dump 3.1 as 3.0999999046325684; the shortest text that reads
// back to the same float keeps the dump as readable as the source.
nlohmann::json DumpValue(float value) {
    return talon::ParseDouble(talon::FormatShortest(value)).value_or(static_cast<double>(value));
}

nlohmann::json DumpValue(const talon::Color& color) {
    return {{"r", DumpValue(color.r)}, {"g", DumpValue(color.g)}, {"b", DumpValue(color.b)},
            {"a", DumpValue(color.a)}};
}

nlohmann::json DumpValue(const OneMission& mission) { return mission.Id; }

nlohmann::json DumpValue(const std::vector<OneMission>& missions) {
    nlohmann::json ids = nlohmann::json::array();
    for (const OneMission& mission : missions) ids.push_back(mission.Id);
    return ids;
}

nlohmann::json DumpValue(const std::shared_ptr<talon::GUISkin>& skin) {
    return skin ? nlohmann::json("GUISkin") : nlohmann::json(nullptr);
}

nlohmann::json DumpValue(const talon::Ref<Toast>& toast) {
    return toast ? nlohmann::json("Toast") : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json ConfigToJson() {
    nlohmann::json fields = nlohmann::json::object();
#define KESTREL_DUMP_CONFIG_FIELD(type, name, ...) fields[#name] = DumpValue(Config::name);
    KESTREL_CONFIG_FIELDS(KESTREL_DUMP_CONFIG_FIELD)
#undef KESTREL_DUMP_CONFIG_FIELD
    return fields;
}

namespace {

void ReadValue(const nlohmann::json& json, bool& value) {
    // A number counts as true unless it is zero, so 0.5 sets the flag; other kinds of value leave
    // it alone.
    if (json.is_boolean()) value = json.get<bool>();
    else if (json.is_number()) value = json.get<double>() != 0;
}
void ReadValue(const nlohmann::json& json, int& value) {
    // A fraction is cut, not rounded: 2.9 is stored as 2.
    if (json.is_number()) value = json.get<int>();
}
void ReadValue(const nlohmann::json& json, float& value) {
    if (json.is_number()) value = json.get<float>();
}
void ReadValue(const nlohmann::json& json, std::string& value) {
    if (json.is_string()) value = json.get<std::string>();
}
void ReadValue(const nlohmann::json& json, talon::Color& color) {
    // An object may name only some channels, and the others keep their present values. An array
    // replaces the whole colour: [1, 0, 0] gives opaque red, and fewer than three entries change
    // nothing.
    if (json.is_object()) {
        color.r = json.value("r", color.r);
        color.g = json.value("g", color.g);
        color.b = json.value("b", color.b);
        color.a = json.value("a", color.a);
    } else if (json.is_array() && json.size() >= 3) {
        color = talon::Color(json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
                             json.size() > 3 ? json[3].get<float>() : 1.0f);
    }
}
// Records, the catalogue and handles are not set from outside.
template <class T>
void ReadValue(const nlohmann::json&, T&) {}

}  // namespace

std::vector<std::string> ConfigSetFromJson(const nlohmann::json& values) {
    std::vector<std::string> unknown;
    // Anything but an object changes nothing and returns the same empty list as full success.
    if (!values.is_object()) return unknown;
    for (auto& [key, value] : values.items()) {
        bool known = false;
#define KESTREL_SET_CONFIG_FIELD(type, name, ...) \
    if (key == #name) {                           \
        ReadValue(value, Config::name);           \
        known = true;                             \
    }
        // Known means only that the name matched: a read-only field, or a value of the wrong kind,
        // stays unchanged and is not reported.
        KESTREL_CONFIG_FIELDS(KESTREL_SET_CONFIG_FIELD)
#undef KESTREL_SET_CONFIG_FIELD
        if (!known) unknown.push_back(key);
    }
    return unknown;
}
