#include "engine/input/Input.h"

#include <set>

#include "engine/core/Log.h"

namespace talon {
namespace {

// A misspelt button name is a bug in data or code; say so once rather than every frame.
void warnUnknownButton(const std::string& name) {
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("input: no button named \"" + name + "\"");
}

bool knownButton(const std::string& name) {
    if (Input::State().axes().button(name)) return true;
    warnUnknownButton(name);
    return false;
}

}  // namespace

InputState& Input::State() {
    static InputState state;
    return state;
}

Touch Input::GetTouch(int index) {
    const auto& list = State().touches();
    if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
    return list[static_cast<size_t>(index)];
}

bool Input::GetButton(const std::string& name) { return knownButton(name) && State().GetButton(name); }
bool Input::GetButtonDown(const std::string& name) { return knownButton(name) && State().GetButtonDown(name); }
bool Input::GetButtonUp(const std::string& name) { return knownButton(name) && State().GetButtonUp(name); }

}  // namespace talon
