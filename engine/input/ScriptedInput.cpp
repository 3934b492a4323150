/*
 * Builds input events by hand and puts them on the shared InputState queue, marked as scripted
 * where the event is made here or by KeyChange. Gestures such as a tap or click put the press in
 * the current queue and the release in the next-frame queue, so the two halves fall in different
 * frames. Axes and acceleration bypass the queue and are set as overrides that last until cleared.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

namespace talon {
namespace {

using Type = InputEvent::Type;

// Keys of scripted fingers live in their own range, apart from any device's.
uint64_t fingerKey(int fingerId) { return (uint64_t(1) << 62) | static_cast<uint32_t>(fingerId); }

// Press and release share this builder, so Click differs between its two halves only in the down
// flag and the queue used.
InputEvent mouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.type = Type::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    e.source = InputSource::Script;
    return e;
}

}  // namespace

void ScriptedInput::SetKey(KeyCode key, bool held) {
    Input::State().Queue(InputEvent::KeyChange(key, held, InputSource::Script));
}

void ScriptedInput::TapKey(KeyCode key) {
    Input::State().Queue(InputEvent::KeyChange(key, true, InputSource::Script));
    Input::State().QueueNextFrame(InputEvent::KeyChange(key, false, InputSource::Script));
}

// Only the press passes fingerId along as the wanted id. Later moves and ends find the finger
// through fingerKey, so they must use the same fingerId.
void ScriptedInput::TouchBegin(int fingerId, Vector2 position) {
    Input::State().Queue(InputEvent::Finger(Type::FingerDown, fingerKey(fingerId), position, fingerId));
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    Input::State().Queue(InputEvent::Finger(Type::FingerMove, fingerKey(fingerId), position));
}

void ScriptedInput::TouchEnd(int fingerId, Vector2 position) {
    Input::State().Queue(InputEvent::Finger(Type::FingerUp, fingerKey(fingerId), position));
}

void ScriptedInput::TouchEnd(int fingerId) {
    InputEvent e = InputEvent::Finger(Type::FingerUp, fingerKey(fingerId), Vector2(0.0f));
    // The zero vector above is only filler; clearing hasPosition keeps it from being read as a
    // lift at the bottom-left corner.
    e.hasPosition = false;
    Input::State().Queue(e);
}

void ScriptedInput::TouchCancel(int fingerId) {
    Input::State().Queue(InputEvent::Finger(Type::FingerCancel, fingerKey(fingerId), Vector2(0.0f)));
}

void ScriptedInput::Tap(int fingerId, Vector2 position) {
    TouchBegin(fingerId, position);
    Input::State().QueueNextFrame(InputEvent::Finger(Type::FingerUp, fingerKey(fingerId), position));
}

void ScriptedInput::MouseMove(Vector2 position) {
    InputEvent e;
    e.type = Type::MouseMove;
    e.position = position;
    e.source = InputSource::Script;
    Input::State().Queue(e);
}

void ScriptedInput::MouseButton(int button, bool down, Vector2 position) {
    Input::State().Queue(mouseButton(button, down, position));
}

void ScriptedInput::Click(int button, Vector2 position) {
    Input::State().Queue(mouseButton(button, true, position));
    Input::State().QueueNextFrame(mouseButton(button, false, position));
}

void ScriptedInput::SetAxis(const std::string& name, float value) { Input::State().OverrideAxis(name, value); }
void ScriptedInput::ClearAxis(const std::string& name) { Input::State().ClearAxisOverride(name); }
void ScriptedInput::SetAcceleration(const Vector3& value) { Input::State().OverrideAcceleration(value); }
void ScriptedInput::ClearAcceleration() { Input::State().ClearAccelerationOverride(); }

// Sends a release for everything a script could hold, without tracking what is really down;
// TouchTracker ignores an up for a finger it does not know. Fingers are covered for ids 0 to
// MaxFingers - 1, that is 0 to 31.
void ScriptedInput::ReleaseAll() {
    InputState& s = Input::State();
    // Starts at 1 because 0 is KeyCode::None.
    for (int k = 1; k < KeyCodeCount; ++k) s.Queue(InputEvent::KeyChange(static_cast<KeyCode>(k), false, InputSource::Script));
    // Releasing at the current mouse position keeps the pointer from jumping.
    for (int b = 0; b < InputState::MouseButtonCount; ++b) s.Queue(mouseButton(b, false, s.mousePosition()));
    for (int id = 0; id < MaxFingers; ++id) TouchEnd(id);
    s.ClearOverrides();
}

}  // namespace talon

