/*
 * Keeps a keyboard key and a pad button for each action and turns them into the engine's input
 * axes and buttons. Get reads a stored choice by name and falls back to the table in Actions. Set
 * and ResetToDefaults change the store and then call Apply, which asks Get for the bindings and
 * defines the controls from them, so the store must be changed before Apply runs.
 */
#include "game/menu/KeyBindings.h"

#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"

using talon::KeyCode;

namespace {
// Indices into Actions(), in the same order as its rows; moving a row there alone would make Apply
// put keys on the wrong control.
enum { kAccelerate, kReverse, kLeft, kRight, kBrake, kCamera };

bool IsPadButton(KeyCode key) {
    return (key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton9) ||
           (key >= KeyCode::JoystickDpadUp && key <= KeyCode::JoystickDpadRight);
}
}  // namespace

const std::array<KeyBindings::Action, 6>& KeyBindings::Actions() {
    static const std::array<Action, 6> actions = {{
        {"accelerate", "Accelerate", KeyCode::W, KeyCode::JoystickDpadUp},
        {"reverse", "Brake / reverse", KeyCode::S, KeyCode::JoystickDpadDown},
        {"left", "Steer left", KeyCode::A, KeyCode::JoystickDpadLeft},
        {"right", "Steer right", KeyCode::D, KeyCode::JoystickDpadRight},
        {"brake", "Light bar", KeyCode::Space, KeyCode::JoystickButton0},
        {"camera", "Camera view", KeyCode::C, KeyCode::JoystickButton3},
    }};
    return actions;
}

KeyCode KeyBindings::Get(int action, bool gamepad) {
    if (action < 0 || action >= static_cast<int>(Actions().size())) return KeyCode::None;
    const Action& a = Actions()[static_cast<size_t>(action)];
    const KeyCode fallback = gamepad ? a.pad : a.key;
    const std::string stored = talon::PlayerPrefs::GetString(StoredKeys::Binding(a.id, gamepad), "");
    if (stored.empty()) return fallback;
    const KeyCode key = talon::KeyFromName(stored);
    // A name that yields no key, Escape, or a key of the other device is refused: a pad button
    // stored as the keyboard binding gives the table's default.
    if (key == KeyCode::None || key == KeyCode::Escape || IsPadButton(key) != gamepad) {
        talon::Log::Warning("stored binding \"" + stored + "\" for " + a.id + " is not usable: the default instead");
        return fallback;
    }
    return key;
}

bool KeyBindings::Set(int action, bool gamepad, KeyCode key) {
    if (action < 0 || action >= static_cast<int>(Actions().size())) return false;
    // The same conditions as in Get, so a key that Get would turn down is refused before it is
    // stored.
    if (key == KeyCode::None || key == KeyCode::Escape || IsPadButton(key) != gamepad) return false;
    talon::PlayerPrefs::SetString(StoredKeys::Binding(Actions()[static_cast<size_t>(action)].id, gamepad), talon::NameOfKey(key));
    talon::PlayerPrefs::Save();
    Apply();
    return true;
}

void KeyBindings::ResetToDefaults() {
    // Deleting the entries, rather than storing the defaults, lets Get fall back to the table.
    for (const Action& a : Actions())
        for (bool pad : {false, true}) talon::PlayerPrefs::DeleteKey(StoredKeys::Binding(a.id, pad));
    talon::PlayerPrefs::Save();
    Apply();
}

void KeyBindings::Apply() {
    talon::InputAxes& axes = talon::Input::State().axes();
    auto both = [](int action) { return std::vector<KeyCode>{Get(action, false), Get(action, true)}; };
    auto withArrow = [&](int action, KeyCode arrow) {
        std::vector<KeyCode> keys = both(action);
        // The arrow goes in front and is not stored, so it stays on the axis whatever is bound:
        // with the defaults, steering right gets RightArrow, D and JoystickDpadRight.
        keys.insert(keys.begin(), arrow);
        return keys;
    };
    if (const talon::AxisDefinition* h = axes.axis("Horizontal")) {
        // Editing a copy of the existing definition keeps its other fields; an axis that is not
        // found is left out.
        talon::AxisDefinition def = *h;
        def.positiveKeys = withArrow(kRight, KeyCode::RightArrow);
        def.negativeKeys = withArrow(kLeft, KeyCode::LeftArrow);
        axes.Define(def);
    }
    if (const talon::AxisDefinition* v = axes.axis("Vertical")) {
        talon::AxisDefinition def = *v;
        def.positiveKeys = withArrow(kAccelerate, KeyCode::UpArrow);
        def.negativeKeys = withArrow(kReverse, KeyCode::DownArrow);
        axes.Define(def);
    }
    std::vector<KeyCode> brake = both(kBrake);
    brake.push_back(KeyCode::JoystickButton5);  // the right shoulder always works it too
    axes.Define(talon::ButtonDefinition{"Brake", brake});
    axes.Define(talon::ButtonDefinition{"Camera", both(kCamera)});
}

std::string KeyBindings::DisplayName(KeyCode key) {
    static const struct {
        KeyCode key;
        const char* name;
    } pad[] = {{KeyCode::JoystickButton0, "Pad A"},          {KeyCode::JoystickButton1, "Pad B"},
               {KeyCode::JoystickButton2, "Pad X"},          {KeyCode::JoystickButton3, "Pad Y"},
               {KeyCode::JoystickButton4, "Pad LB"},         {KeyCode::JoystickButton5, "Pad RB"},
               {KeyCode::JoystickButton6, "Pad Back"},       {KeyCode::JoystickButton7, "Pad Start"},
               {KeyCode::JoystickDpadUp, "Pad Up"},          {KeyCode::JoystickDpadDown, "Pad Down"},
               {KeyCode::JoystickDpadLeft, "Pad Left"},      {KeyCode::JoystickDpadRight, "Pad Right"}};
    for (const auto& p : pad)
        if (p.key == key) return p.name;
    std::string name = talon::NameOfKey(key);
    // toupper needs a value in the unsigned char range, hence the inner cast, and the check keeps
    // name[0] off an empty name. JoystickButton8 and JoystickButton9, absent from the pad table,
    // get their names this way too.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
