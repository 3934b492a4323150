// Everything the game can ask about input during one frame. Devices queue raw events at
// any time; AdvanceFrame applies them once, at the start of the frame, and works out what
// went down or up this frame, the touch phases and the smoothed axes.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAxes.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchTracker.h"

namespace talon {

class InputState : private AxisInputs {
public:
    static constexpr int MouseButtonCount = 5;
    // The finger key the mouse uses when it stands in for a finger.
    static constexpr uint64_t MouseFingerKey = ~uint64_t(0);

    void Queue(const InputEvent& event);
    // Held back one frame: applied at the frame after the next AdvanceFrame (a scripted tap
    // lifts its finger a frame after pressing it).
    void QueueNextFrame(const InputEvent& event);
    void AdvanceFrame(float deltaTime);
    // Nothing held, nothing queued, default axes and settings.
    void Reset();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // The first key or pad button (in key-code order) that went down this frame, or None.
    KeyCode FirstKeyDown() const;

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    // The mouse buttons' presses and releases of this frame in the order they came, where
    // they happened: a click quicker than a frame is a press followed by a release.
    struct MouseButtonChange {
        int button = 0;
        bool down = false;
        Vector2 position{0.0f};
    };
    const std::vector<MouseButtonChange>& mouseButtonChanges() const { return mouseChanges_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    const std::vector<Touch>& touches() const { return tracker_.touches(); }

    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    InputAxes& axes() { return axes_; }

    // In g, in screen axes: x to the right of the screen, y up it, z out of it towards the
    // player; lying face up reads (0, 0, -1). From the device sensor once it has reported,
    // else simulated from the "Horizontal" axis as a device turned like a steering wheel.
    Vector3 acceleration() const;
    bool hasDeviceAccelerometer() const { return hasDeviceAcceleration_; }

    // The mouse's left button acts as a finger (mouse events made up from real fingers are
    // left out, so a finger is never reported twice).
    void SetMouseAsTouch(bool on);
    bool mouseAsTouch() const { return mouseAsTouch_; }
    // How far the simulated device tilts at full "Horizontal", in degrees.
    void SetSimulatedTilt(float degrees) { simulatedTiltDegrees_ = degrees; }

    // Scripted overrides, applied until cleared; they win over the devices.
    void OverrideAxis(const std::string& name, float value) { axisOverrides_[name] = value; }
    void ClearAxisOverride(const std::string& name) { axisOverrides_.erase(name); }
    void OverrideAcceleration(const Vector3& value) { accelerationOverride_ = value; }
    void ClearAccelerationOverride() { accelerationOverride_.reset(); }
    void ClearOverrides();

private:
    struct Held {
        uint32_t sources = 0;  // one bit per InputSource
    };

    void apply(const InputEvent& e);
    void setKey(KeyCode key, InputSource source, bool down);
    void setMouseButton(int button, InputSource source, bool down);
    void releaseSource(InputSource source);
    bool KeyHeld(KeyCode key) const override { return GetKey(key); }
    int PadCount() const override { return static_cast<int>(pads_.size()); }
    float PadAxis(int padIndex, GamepadAxis axis) const override;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> nextFrame_;
    std::array<Held, KeyCodeCount> keys_{};
    std::bitset<KeyCodeCount> keyDown_, keyUp_;
    std::array<Held, MouseButtonCount> mouse_{};
    std::bitset<MouseButtonCount> mouseDown_, mouseUp_;
    std::vector<MouseButtonChange> mouseChanges_;
    Vector2 mousePosition_{0.0f};
    Vector2 scrollDelta_{0.0f};
    TouchTracker tracker_;
    bool mouseAsTouch_ = false;
    std::map<int, std::array<float, static_cast<int>(GamepadAxis::Count)>> pads_;
    InputAxes axes_;
    std::map<std::string, float> axisOverrides_;
    Vector3 deviceAcceleration_{0.0f, 0.0f, -1.0f};
    bool hasDeviceAcceleration_ = false;
    std::optional<Vector3> accelerationOverride_;
    float simulatedTiltDegrees_ = 40.0f;
};

}  // namespace talon
