// Raw input as the devices (SDL, the scripted source) hand it over between frames. The
// input state queues these and applies them all at the start of the next frame, so every
// query within one frame sees the same picture.
#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace talon {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// Who holds a key or button. A key is held while any source holds it, so the gamepad's B
// and the keyboard's Escape (both the back key) cannot release each other.
enum class InputSource : uint8_t { Keyboard = 0, Mouse = 1, Script = 2, FirstGamepad = 3, LastGamepad = 31 };

struct InputEvent {
    enum class Type : uint8_t {
        Key,            // key, down, source
        MouseMove,      // position
        MouseButton,    // button, down, position, fromTouch
        MouseWheel,     // vector.xy
        FingerDown,     // finger, position, requestedId
        FingerMove,     // finger, position
        FingerUp,       // finger, position
        FingerCancel,   // finger
        GamepadAxis,    // pad, axis, value (-1..1, triggers 0..1, y down as the stick reports it)
        GamepadRemoved, // pad: its keys are released and its sticks centred
        Accelerometer,  // vector, in g, screen axes (see Input::acceleration)
        FocusLost,      // the window lost the keyboard: what keyboard and mouse held is let go
    };

    Type type = Type::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    InputSource source = InputSource::Keyboard;
    int button = 0;
    bool fromTouch = false;   // a mouse event the OS made up from a finger
    Vector2 position{0.0f};   // pixels, origin bottom-left
    bool hasPosition = true;  // false: a finger lifts where it last was
    uint64_t finger = 0;      // the device's key for a finger
    int requestedId = -1;     // scripted fingers name their own id
    int pad = 0;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
    Vector3 vector{0.0f};

    static InputEvent KeyChange(KeyCode key, bool down, InputSource source = InputSource::Keyboard) {
        InputEvent e;
        e.type = Type::Key;
        e.key = key;
        e.down = down;
        e.source = source;
        return e;
    }
    static InputEvent Finger(Type type, uint64_t finger, Vector2 position, int requestedId = -1) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = position;
        e.requestedId = requestedId;
        return e;
    }
};

}  // namespace talon
