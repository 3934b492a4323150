// The input queries game code makes, Unity style: keys, mouse, touches, named axes and
// buttons, the accelerometer and the back key (GetKeyDown(KeyCode::Escape)). Answers are
// fixed for the whole frame; the input system advances them before any Update runs.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace talon {

class Input {
public:
    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static bool anyKey() { return State().anyKey(); }
    static bool anyKeyDown() { return State().anyKeyDown(); }

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    // Pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition() { return Vector3(State().mousePosition(), 0.0f); }
    static Vector2 mouseScrollDelta() { return State().mouseScrollDelta(); }
    static const std::vector<InputState::MouseButtonChange>& mouseButtonChanges() { return State().mouseButtonChanges(); }

    static int touchCount() { return static_cast<int>(State().touches().size()); }
    // Touches in the order their fingers went down; an index out of range gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return State().touches(); }

    static float GetAxis(const std::string& name) { return State().GetAxis(name); }
    static float GetAxisRaw(const std::string& name) { return State().GetAxisRaw(name); }
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    static Vector3 acceleration() { return State().acceleration(); }

    // The back key: Escape, the Android back key or the gamepad's B, pressed this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static void SetMouseAsTouch(bool on) { State().SetMouseAsTouch(on); }
    static bool mouseAsTouch() { return State().mouseAsTouch(); }

    static InputState& State();
    // Forgets everything (tests, start-up).
    static void Reset() { State().Reset(); }
};

}  // namespace talon
