/*
 * Turns held keys and pad sticks into named axis values, and keeps the list of keys behind each
 * named button. Advance samples an AxisInputs once a frame and stores, per axis, the smoothed key
 * value, the raw key direction and the pad value. Value and RawValue combine those stored numbers
 * and read no device themselves. Buttons carry no pressed state here; callers look up the
 * definition and test its keys.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace talon {
namespace {

// Keeps the sign of the winner; on equal magnitudes the first argument wins.
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool anyHeld(const AxisInputs& inputs, const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return inputs.KeyHeld(k); });
}

AxisDefinition horizontal() {
    AxisDefinition a;
    a.name = "Horizontal";
    a.positiveKeys = {KeyCode::RightArrow, KeyCode::D, KeyCode::JoystickDpadRight};
    a.negativeKeys = {KeyCode::LeftArrow, KeyCode::A, KeyCode::JoystickDpadLeft};
    a.gamepad = {{GamepadAxis::LeftX, 1.0f, 0.19f}};
    return a;
}

AxisDefinition vertical() {
    AxisDefinition a;
    a.name = "Vertical";
    a.positiveKeys = {KeyCode::UpArrow, KeyCode::W, KeyCode::JoystickDpadUp};
    a.negativeKeys = {KeyCode::DownArrow, KeyCode::S, KeyCode::JoystickDpadDown};
    // Sticks report y growing downwards; the triggers drive forwards and backwards.
    a.gamepad = {{GamepadAxis::LeftY, -1.0f, 0.19f},
                 {GamepadAxis::TriggerRight, 1.0f, 0.05f},
                 {GamepadAxis::TriggerLeft, -1.0f, 0.05f}};
    return a;
}

}  // namespace

// Rescaling makes the output start from 0 at the edge of the zone instead of jumping. With a zone
// of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5.
float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0.0f;
    // Keeps the division below from meeting a zero or negative divisor.
    if (deadZone >= 1.0f) return 0.0f;
    float scaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

InputAxes::InputAxes() {
    Define(horizontal());
    Define(vertical());
    Define(ButtonDefinition{"Brake", {KeyCode::Space, KeyCode::JoystickButton0, KeyCode::JoystickButton5}});
    Define(ButtonDefinition{"Camera", {KeyCode::C, KeyCode::JoystickButton3}});
}

void InputAxes::Define(AxisDefinition axis) {
    for (AxisState& s : axes_)
        if (s.def.name == axis.name) {
            // Replaces the whole state, so a redefined axis keeps its place but restarts from 0.
            s = AxisState{std::move(axis)};
            return;
        }
    axes_.push_back(AxisState{std::move(axis)});
}

void InputAxes::Define(ButtonDefinition button) {
    for (ButtonDefinition& b : buttons_)
        if (b.name == button.name) {
            b = std::move(button);
            return;
        }
    buttons_.push_back(std::move(button));
}

const AxisDefinition* InputAxes::axis(const std::string& name) const {
    const AxisState* s = find(name);
    return s ? &s->def : nullptr;
}

const ButtonDefinition* InputAxes::button(const std::string& name) const {
    for (const ButtonDefinition& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

const InputAxes::AxisState* InputAxes::find(const std::string& name) const {
    for (const AxisState& s : axes_)
        if (s.def.name == name) return &s;
    return nullptr;
}

void InputAxes::Advance(const AxisInputs& inputs, float deltaTime) {
    for (AxisState& s : axes_) {
        const AxisDefinition& d = s.def;
        // Opposite keys held together cancel to 0, so the value then falls back at gravity.
        float target = (anyHeld(inputs, d.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(inputs, d.negativeKeys) ? 1.0f : 0.0f);
        s.keyRaw = target;
        if (target != 0.0f) {
            if (d.snap && s.keyValue * target < 0.0f) s.keyValue = 0.0f;
            // With sensitivity 3 and a 0.02 s frame the step is 0.06, whatever the frame rate adds
            // up to 3 a second.
            s.keyValue = MoveTowards(s.keyValue, target, d.sensitivity * deltaTime);
        } else {
            s.keyValue = MoveTowards(s.keyValue, 0.0f, d.gravity * deltaTime);
        }

        s.padValue = 0.0f;
        for (int pad = 0; pad < inputs.PadCount(); ++pad) {
            float sum = 0.0f;
            for (const GamepadAxisBinding& b : d.gamepad)
                sum += ApplyDeadZone(inputs.PadAxis(pad, b.axis), b.deadZone) * b.scale;
            // Stick and triggers of one pad add up, so the sum is clamped before pads compete.
            s.padValue = larger(s.padValue, Clamp(sum, -1.0f, 1.0f));
        }
    }
}

void InputAxes::Recentre() {
    for (AxisState& s : axes_) s.keyValue = s.keyRaw = s.padValue = 0.0f;
}

float InputAxes::Value(const std::string& name) const {
    const AxisState* s = find(name);
    if (!s) return 0.0f;
    // The dead threshold applies to the key part alone; the pad part has already passed its own
    // dead zone.
    float keys = std::fabs(s->keyValue) < s->def.dead ? 0.0f : s->keyValue;
    return larger(keys, s->padValue);
}

float InputAxes::RawValue(const std::string& name) const {
    const AxisState* s = find(name);
    return s ? larger(s->keyRaw, s->padValue) : 0.0f;
}

}  // namespace talon
