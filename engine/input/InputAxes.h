// Named virtual axes and buttons ("Horizontal", "Vertical", "Brake") with the keyboard
// smoothing of a Unity-style input manager: the value walks towards the pressed direction at
// `sensitivity` units a second, falls back to 0 at `gravity`, and with `snap` jumps to 0
// first when the opposite direction is pressed. Gamepad axes join in unsmoothed, past a
// dead zone; the larger magnitude wins.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace talon {

struct GamepadAxisBinding {
    GamepadAxis axis = GamepadAxis::LeftX;
    float scale = 1.0f;     // -1 flips a stick whose device direction is the opposite of the axis
    float deadZone = 0.19f; // magnitudes below read 0; the rest is rescaled to reach 1
};

struct AxisDefinition {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
    std::vector<GamepadAxisBinding> gamepad;
};

struct ButtonDefinition {
    std::string name;
    std::vector<KeyCode> keys;
};

// What the axes read each frame: held keys and the sticks of every connected pad.
class AxisInputs {
public:
    virtual ~AxisInputs() = default;
    virtual bool KeyHeld(KeyCode key) const = 0;
    virtual int PadCount() const = 0;
    virtual float PadAxis(int padIndex, GamepadAxis axis) const = 0;
};

class InputAxes {
public:
    // Loaded with the game's defaults: Horizontal (a/d, arrows, d-pad, left stick x),
    // Vertical (w/s, arrows, d-pad, left stick y, triggers), Brake (space, pad A, right
    // shoulder) and Camera (c, pad Y).
    InputAxes();

    void Define(AxisDefinition axis);
    void Define(ButtonDefinition button);
    const AxisDefinition* axis(const std::string& name) const;
    const ButtonDefinition* button(const std::string& name) const;

    // One frame of smoothing.
    void Advance(const AxisInputs& inputs, float deltaTime);
    // Back to rest (a scene load, focus loss): every smoothed value is 0.
    void Recentre();

    // Smoothed and raw values; 0 for an unknown name.
    float Value(const std::string& name) const;
    float RawValue(const std::string& name) const;

private:
    struct AxisState {
        AxisDefinition def;
        float keyValue = 0.0f;  // smoothed keyboard part
        float keyRaw = 0.0f;    // -1, 0 or +1
        float padValue = 0.0f;
    };
    const AxisState* find(const std::string& name) const;

    std::vector<AxisState> axes_;
    std::vector<ButtonDefinition> buttons_;
};

// The gamepad part of one binding: dead zone and rescale.
float ApplyDeadZone(float value, float deadZone);

}  // namespace talon
