/*
 * Collects raw events between frames and turns them into one picture per frame. AdvanceFrame
 * clears the previous frame's presses and releases, applies the queued events in arrival order,
 * then steps the touch tracker and finally the axes, which read the fresh key and pad state back
 * through this object. Keys and mouse buttons are stored as masks of the sources holding them, and
 * a press or release is recorded only when a mask leaves or returns to zero. Queries read this
 * state without changing it.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace talon {
namespace {

// Source values run from 0 to 31, so each one fits its own bit of the 32-bit mask.
uint32_t bit(InputSource source) { return 1u << static_cast<uint32_t>(source); }

bool validKey(KeyCode key) { return key != KeyCode::None && static_cast<int>(key) < KeyCodeCount; }

}  // namespace

void InputState::Queue(const InputEvent& event) { queue_.push_back(event); }
void InputState::QueueNextFrame(const InputEvent& event) { nextFrame_.push_back(event); }

void InputState::AdvanceFrame(float deltaTime) {
    keyDown_.reset();
    keyUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    mouseChanges_.clear();
    scrollDelta_ = Vector2(0.0f);
    std::vector<InputEvent> events;
    events.swap(queue_);
    // The first swap left queue_ empty, so the held-back events become the queue of the following
    // frame. An event given to QueueNextFrame before frame 1 moves here in frame 1 and is applied
    // in frame 2.
    queue_.swap(nextFrame_);
    for (const InputEvent& e : events) apply(e);
    tracker_.Advance(deltaTime);
    // Runs after the events because it reads held keys and pad values through this object;
    // earlier, the axes would lag a frame behind the keys.
    axes_.Advance(*this, deltaTime);
}

void InputState::Reset() { *this = InputState(); }

void InputState::setKey(KeyCode key, InputSource source, bool down) {
    if (!validKey(key)) return;
    Held& h = keys_[static_cast<size_t>(key)];
    // Comparing the mask before and after finds the real transitions. If the keyboard (bit 0) and
    // the first pad (bit 3) both hold Escape the mask is 9; the keyboard letting go leaves 8, so
    // no release is recorded.
    uint32_t before = h.sources;
    h.sources = down ? (h.sources | bit(source)) : (h.sources & ~bit(source));
    // A press and release within one frame sets both the down and the up bit, though GetKey then
    // reads false.
    if (!before && h.sources) keyDown_.set(static_cast<size_t>(key));
    if (before && !h.sources) keyUp_.set(static_cast<size_t>(key));
}

void InputState::setMouseButton(int button, InputSource source, bool down) {
    if (button < 0 || button >= MouseButtonCount) return;
    Held& h = mouse_[static_cast<size_t>(button)];
    uint32_t before = h.sources;
    h.sources = down ? (h.sources | bit(source)) : (h.sources & ~bit(source));
    if (!before && h.sources) mouseDown_.set(static_cast<size_t>(button));
    if (before && !h.sources) mouseUp_.set(static_cast<size_t>(button));
    // Differs only on a transition between free and held, so a second source joining adds no
    // entry. The position is the one apply stored just before.
    if (!before != !h.sources) mouseChanges_.push_back({button, down, mousePosition_});
}

// Goes through the normal setters so that dropped keys and buttons still report their release this
// frame.
void InputState::releaseSource(InputSource source) {
    for (int k = 0; k < KeyCodeCount; ++k)
        if (keys_[static_cast<size_t>(k)].sources & bit(source)) setKey(static_cast<KeyCode>(k), source, false);
    for (int b = 0; b < MouseButtonCount; ++b)
        if (mouse_[static_cast<size_t>(b)].sources & bit(source)) setMouseButton(b, source, false);
}

void InputState::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Key:
            setKey(e.key, e.source, e.down);
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            if (!e.fromTouch && tracker_.IsDown(MouseFingerKey)) tracker_.Move(MouseFingerKey, e.position);
            break;
        case T::MouseButton:
            mousePosition_ = e.position;
            // Any source but Script is filed under Mouse, since an event left at its default
            // source says Keyboard. FocusLost can then release the button by the Mouse bit.
            setMouseButton(e.button, e.source == InputSource::Script ? InputSource::Script : InputSource::Mouse, e.down);
            if (e.button == 0 && !e.fromTouch && mouseAsTouch_) {
                if (e.down) tracker_.Down(MouseFingerKey, e.position);
                else tracker_.Up(MouseFingerKey, e.position);
            }
            break;
        case T::MouseWheel:
            // Adds up, as several wheel events can arrive within one frame.
            scrollDelta_ += Vector2(e.vector);
            break;
        case T::FingerDown:
            tracker_.Down(e.finger, e.position, e.requestedId);
            break;
        case T::FingerMove:
            tracker_.Move(e.finger, e.position);
            break;
        case T::FingerUp:
            if (e.hasPosition) tracker_.Up(e.finger, e.position);
            else tracker_.Up(e.finger);
            break;
        case T::FingerCancel:
            tracker_.Cancel(e.finger);
            break;
        case T::GamepadAxis:
            // The first axis event of a pad creates its entry with the other axes at 0; the check
            // keeps Count from indexing past the array.
            if (e.axis < GamepadAxis::Count) pads_[e.pad][static_cast<size_t>(e.axis)] = Clamp(e.value, -1.0f, 1.0f);
            break;
        case T::GamepadRemoved:
            pads_.erase(e.pad);
            // Only pads 0 to 28 map onto a source bit (3 to 31); for other numbers just the sticks
            // are dropped.
            if (e.pad >= 0 && e.pad <= static_cast<int>(InputSource::LastGamepad) - static_cast<int>(InputSource::FirstGamepad))
                releaseSource(static_cast<InputSource>(static_cast<int>(InputSource::FirstGamepad) + e.pad));
            break;
        case T::Accelerometer:
            deviceAcceleration_ = e.vector;
            hasDeviceAcceleration_ = true;
            break;
        case T::FocusLost:
            // Keys held by scripts and gamepads stay held, as they don't depend on the window's
            // keyboard focus.
            releaseSource(InputSource::Keyboard);
            releaseSource(InputSource::Mouse);
            if (tracker_.IsDown(MouseFingerKey)) tracker_.Cancel(MouseFingerKey);
            break;
    }
}

bool InputState::GetKey(KeyCode key) const { return validKey(key) && keys_[static_cast<size_t>(key)].sources != 0; }
bool InputState::GetKeyDown(KeyCode key) const { return validKey(key) && keyDown_.test(static_cast<size_t>(key)); }
bool InputState::GetKeyUp(KeyCode key) const { return validKey(key) && keyUp_.test(static_cast<size_t>(key)); }

bool InputState::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Held& h) { return h.sources != 0; }) ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const Held& h) { return h.sources != 0; });
}

KeyCode InputState::FirstKeyDown() const {
    for (size_t i = 0; i < keyDown_.size(); ++i)
        if (keyDown_.test(i)) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

bool InputState::anyKeyDown() const { return keyDown_.any() || mouseDown_.any(); }

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < MouseButtonCount && mouse_[static_cast<size_t>(button)].sources != 0;
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MouseButtonCount && mouseDown_.test(static_cast<size_t>(button));
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MouseButtonCount && mouseUp_.test(static_cast<size_t>(button));
}

float InputState::GetAxis(const std::string& name) const {
    // An override is returned as it was set, with no smoothing, dead zone or clamping.
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
    return axes_.Value(name);
}

float InputState::GetAxisRaw(const std::string& name) const {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
    return axes_.RawValue(name);
}

bool InputState::GetButton(const std::string& name) const {
    const ButtonDefinition* b = axes_.button(name);
    return b && std::any_of(b->keys.begin(), b->keys.end(), [&](KeyCode k) { return GetKey(k); });
}

// A virtual button goes down when its first key does and up when its last one lets go.
bool InputState::GetButtonDown(const std::string& name) const {
    const ButtonDefinition* b = axes_.button(name);
    if (!b) return false;
    bool anyDown = std::any_of(b->keys.begin(), b->keys.end(), [&](KeyCode k) { return GetKeyDown(k); });
    // A key held without going down this frame was already holding the button. With Space held,
    // pressing JoystickButton0 as well gives no second "Brake" press.
    bool heldBefore = std::any_of(b->keys.begin(), b->keys.end(), [&](KeyCode k) { return GetKey(k) && !GetKeyDown(k); });
    return anyDown && !heldBefore;
}

bool InputState::GetButtonUp(const std::string& name) const {
    const ButtonDefinition* b = axes_.button(name);
    if (!b) return false;
    bool anyUp = std::any_of(b->keys.begin(), b->keys.end(), [&](KeyCode k) { return GetKeyUp(k); });
    // Letting go of one key is not a release while another key of the button is still held.
    return anyUp && !GetButton(name);
}

Vector3 InputState::acceleration() const {
    if (accelerationOverride_) return *accelerationOverride_;
    if (hasDeviceAcceleration_) return deviceAcceleration_;
    // GetAxis also honours axis overrides, so a scripted "Horizontal" tilts the simulated device.
    // At rest the result is (0, -1, 0); at full right with 40 degrees it is about (0.64, -0.77,
    // 0), still 1 g long.
    float tilt = GetAxis("Horizontal") * simulatedTiltDegrees_ * Deg2Rad;
    return Vector3(std::sin(tilt), -std::cos(tilt), 0.0f);
}

void InputState::SetMouseAsTouch(bool on) {
    // Ends the finger before the flag goes off; afterwards the button's release no longer reaches
    // the tracker and the touch would stay down.
    if (!on && tracker_.IsDown(MouseFingerKey)) tracker_.Cancel(MouseFingerKey);
    mouseAsTouch_ = on;
}

void InputState::ClearOverrides() {
    axisOverrides_.clear();
    accelerationOverride_.reset();
}

// padIndex counts entries in the map and is not the device's pad number: with pads 0 and 2
// present, index 1 reads pad 2. It must lie from 0 to PadCount() - 1, as nothing here checks it.
float InputState::PadAxis(int padIndex, GamepadAxis axis) const {
    auto it = pads_.begin();
    std::advance(it, padIndex);
    return it->second[static_cast<size_t>(axis)];
}

}  // namespace talon
