// The player's keys and pad buttons for the driving actions, kept in the settings store and
// handed to the engine's named axes and buttons. The arrows, the sticks and the triggers
// always drive as well; a binding changes the key or button an action has besides them.
#pragma once

#include <array>
#include <string>

#include "engine/input/KeyCode.h"

class KeyBindings {
public:
    struct Action {
        const char* id;      // part of the stored key: "bind-" + id + "-key" / "-pad"
        const char* label;   // as the Options screen shows it
        talon::KeyCode key;  // defaults
        talon::KeyCode pad;
    };
    static const std::array<Action, 6>& Actions();

    // The stored binding, or the default when none is stored or the stored name is no key.
    static talon::KeyCode Get(int action, bool gamepad);
    // Stores it and applies every binding. Escape is the back key and cannot be bound.
    static bool Set(int action, bool gamepad, talon::KeyCode key);
    static void ResetToDefaults();
    // Defines "Horizontal", "Vertical", "Brake" and "Camera" from the bindings.
    static void Apply();
    // A key or button's name as the Options screen shows it ("W", "Pad A").
    static std::string DisplayName(talon::KeyCode key);
};
