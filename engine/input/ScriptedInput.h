// The scripted input source: tests, scenarios and the autopilot press keys, move fingers,
// hold axes and tilt the device through the same queue the real devices use, so game code
// cannot tell the difference. Everything takes effect at the start of the next frame.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace talon {

class ScriptedInput {
public:
    static void SetKey(KeyCode key, bool held);
    // Down next frame, up the frame after: GetKeyDown and GetKey are true for one frame.
    static void TapKey(KeyCode key);

    // Fingers by the id the game will see; positions in pixels, origin bottom-left.
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId);  // where it last was
    static void TouchCancel(int fingerId);
    // Began next frame, Ended the frame after, at the same place.
    static void Tap(int fingerId, Vector2 position);

    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down, Vector2 position);
    // Down next frame, up the frame after.
    static void Click(int button, Vector2 position);

    // Holds the axis (GetAxis and GetAxisRaw) at this value until cleared.
    static void SetAxis(const std::string& name, float value);
    static void ClearAxis(const std::string& name);
    // Holds the accelerometer reading (in g, screen axes) until cleared.
    static void SetAcceleration(const Vector3& value);
    static void ClearAcceleration();

    // Lets go of every scripted key, button and finger and drops the overrides.
    static void ReleaseAll();

    static constexpr int MaxFingers = 32;
};

}  // namespace talon
