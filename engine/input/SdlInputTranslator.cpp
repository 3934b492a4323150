/*
 * Maps each SDL event to engine input events and queues them on the InputState given at
 * construction. Translate handles keys, mouse, fingers, sensors and window changes, and passes the
 * remaining types to translateController for the pads. State kept between events shapes the
 * results: window and pixel sizes scale positions, the orientation turns accelerometer readings,
 * and pad slots replace SDL's joystick ids. Size and orientation must therefore be up to date
 * before the input that depends on them. OpenDevices picks up devices already connected, while
 * pads plugged in later arrive as events.
 */
#include "engine/input/SdlInputTranslator.h"

#include <algorithm>

namespace talon {
namespace {

using Type = InputEvent::Type;

// Several scancodes may lead to one key, as SDL_SCANCODE_ESCAPE and SDL_SCANCODE_AC_BACK both do
// to Escape.
struct ScancodeKey {
    SDL_Scancode scancode;
    KeyCode key;
};

// Letters and digits are contiguous in both tables; the rest is listed.
constexpr ScancodeKey kScancodes[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},       {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},      {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},       {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},           {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},       {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},          {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},   {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},         {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},         {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},         {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},  {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
};

// Meaningful only while the result stays inside a run that KeyCode lists without gaps, such as A
// to Z.
KeyCode offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// Slot 0 is FirstGamepad; a slot of kMaxPads or more would run past LastGamepad.
InputSource padSource(int slot) { return static_cast<InputSource>(static_cast<int>(InputSource::FirstGamepad) + slot); }

// Both ends of the range are pads, hence the + 1.
constexpr int kMaxPads = static_cast<int>(InputSource::LastGamepad) - static_cast<int>(InputSource::FirstGamepad) + 1;

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; games count 0 left, 1 right, 2 middle.
int mouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        // A button without an index makes Translate return false and queue nothing.
        default: return -1;
    }
}

// A stable key per finger of one touch device.
uint64_t fingerKey(SDL_TouchID touch, SDL_FingerID finger) {
    // Multiplying the device id first keeps touch 0, finger 1 apart from touch 1, finger 0; a
    // plain xor of the ids would give 1 for both. Unsigned overflow simply wraps, so the key stays
    // the same for the whole life of the finger.
    uint64_t key = (static_cast<uint64_t>(touch) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(finger);
    return key & ~(uint64_t(3) << 62);  // the top bits belong to scripted fingers and the mouse
}

}  // namespace

// Tries the contiguous runs by offset before searching the table: SDL_SCANCODE_C lies 2 after
// SDL_SCANCODE_A, so it gives KeyCode::A + 2, which is C.
KeyCode KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    // Zero needs its own case because SDL places it after 9, while KeyCode has Alpha0 before
    // Alpha1.
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    for (const ScancodeKey& k : kScancodes)
        if (k.scancode == scancode) return k.key;
    return KeyCode::None;
}

// Spelled out case by case because SDL orders its buttons differently: Back comes right after Y
// there, but is JoystickButton6 here, after the shoulders. An offset would mix them up.
KeyCode KeyFromControllerButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::JoystickButton9;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::JoystickDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::JoystickDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::JoystickDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::JoystickDpadRight;
        // Buttons with no KeyCode, such as Guide, end up here, and translateController queues no
        // key for them.
        default: return KeyCode::None;
    }
}

Vector3 AccelerometerToScreen(const float reading[3], SDL_DisplayOrientation orientation) {
    // SDL reports the reaction to gravity (a device at rest reads +g upwards); the game
    // wants gravity itself, in units of g.
    Vector3 d = -Vector3(reading[0], reading[1], reading[2]) / SDL_STANDARD_GRAVITY;
    // Turns the x and y axes with the screen; z points out of the screen in each case. A device
    // resting right side up reads about (9.8, 0, 0), so d is (-1, 0, 0) and the landscape case
    // gives (0, -1, 0): gravity points down the screen. Portrait and unknown orientations keep the
    // device axes.
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE: return Vector3(-d.y, d.x, d.z);          // right side up
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Vector3(d.y, -d.x, d.z);  // left side up
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Vector3(-d.x, -d.y, d.z);
        default: return d;
    }
}

// Keeps a reference, so the InputState must outlive the translator.
SdlInputTranslator::SdlInputTranslator(InputState& state) : state_(state) {}

SdlInputTranslator::~SdlInputTranslator() { CloseDevices(); }

// Sizes are raised to at least 1 because the window size is a divisor in mousePixels and in the
// resize handling, and a window can report 0.
void SdlInputTranslator::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

// Pixel rows count up from the bottom, so the top row of a 480-pixel window is 479 and a
// half-open rectangle [y, y + h) contains exactly the rows it covers.
Vector2 SdlInputTranslator::mousePixels(int x, int y) const {
    // Pixels per window unit, 2 on a display where an 800-unit window has 1600 pixels.
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    float px = static_cast<float>(x) * sx;
    float pyTop = static_cast<float>(y) * sy;
    // With 960 pixel rows over 480 window units, y = 0 gives 959 and y = 479 gives 959 - 958 = 1.
    return Vector2(px, static_cast<float>(pixelHeight_ - 1) - pyTop);
}

// SDL gives fingers in 0..1 of the window, top-left origin.
Vector2 SdlInputTranslator::fingerPixels(float x, float y) const {
    // Scaling by size - 1 keeps both edges on real pixels: at 800 x 480, x = 1 gives 799, y = 0
    // gives 479 and y = 1 gives 0.
    return Vector2(x * static_cast<float>(pixelWidth_ - 1), (1.0f - y) * static_cast<float>(pixelHeight_ - 1));
}

// Returns the pad's slot, assigning one on first sight, so axis and button events work even for a
// pad that was never opened here.
int SdlInputTranslator::padSlot(SDL_JoystickID id) {
    if (auto it = padSlots_.find(id); it != padSlots_.end()) return it->second;
    // Takes the lowest free slot: if the pad in slot 0 leaves while slot 1 is in use, the next new
    // pad gets 0. The search stops at kMaxPads - 1, which keeps padSource within the gamepad
    // range.
    int slot = 0;
    auto taken = [&](int s) {
        return std::any_of(padSlots_.begin(), padSlots_.end(), [&](auto& p) { return p.second == s; });
    };
    while (taken(slot) && slot < kMaxPads - 1) ++slot;
    padSlots_[id] = slot;
    return slot;
}

// Can be called again, since controllers and sensors already open are recognised by instance id
// and skipped.
void SdlInputTranslator::OpenDevices() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0) {
        SDL_DisplayOrientation o = SDL_GetDisplayOrientation(0);
        // When SDL cannot tell the orientation, the previous value stays, which is landscape at
        // the start.
        if (o != SDL_ORIENTATION_UNKNOWN) orientation_ = o;
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    if (SDL_WasInit(SDL_INIT_SENSOR))
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            // The loop index is only a position in SDL's current device list; update events carry
            // the instance id, so that is what the maps use.
            SDL_SensorID id = SDL_SensorGetDeviceInstanceID(i);
            if (sensors_.count(id)) continue;
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
                sensors_[id] = sensor;
                RegisterAccelerometer(id);
            }
        }
}

// Clearing the maps after closing means each handle is closed once, even when the destructor calls
// this again.
void SdlInputTranslator::CloseDevices() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    for (auto& [id, sensor] : sensors_) SDL_SensorClose(sensor);
    sensors_.clear();
}

// Takes a device index, not an instance id, because that is what SDL needs to open a device.
void SdlInputTranslator::openController(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL returns -1 for an index that is no longer valid. A pad can also be announced twice, once
    // by OpenDevices and once by its added event, and must not be opened a second time.
    if (id < 0 || controllers_.count(id)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        controllers_[id] = controller;
        // Claims the slot now, so pads are numbered in the order they are opened and not by which
        // one is used first.
        padSlot(id);
    }
}

// The handle and the slot are dropped separately, because a pad known only from its events has a
// slot but no handle.
void SdlInputTranslator::controllerRemoved(SDL_JoystickID id) {
    if (auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
    auto slot = padSlots_.find(id);
    if (slot == padSlots_.end()) return;
    InputEvent e;
    e.type = Type::GamepadRemoved;
    // The slot has to be read before the erase below, which frees it for the next pad.
    e.pad = slot->second;
    state_.Queue(e);
    padSlots_.erase(slot);
}

bool SdlInputTranslator::translateController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id. The two helpers take different arguments for that reason.
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            InputEvent e;
            e.type = Type::GamepadAxis;
            e.pad = padSlot(event.caxis.which);
            // Axis numbers beyond the known ones become Count instead of an arbitrary enum value.
            e.axis = static_cast<GamepadAxis>(std::min<int>(event.caxis.axis, static_cast<int>(GamepadAxis::Count)));
            // SDL's range is -32768 to 32767, so full negative travel comes out slightly below -1
            // and is clamped.
            e.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            state_.Queue(e);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            InputSource source = padSource(padSlot(event.cbutton.which));
            KeyCode key = KeyFromControllerButton(event.cbutton.button);
            // B queues two changes, JoystickButton1 here and Escape below, both with the same pad
            // as source. The same holds for Back with JoystickButton6.
            if (key != KeyCode::None) state_.Queue(InputEvent::KeyChange(key, down, source));
            // B and Back are the pad's back key.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                state_.Queue(InputEvent::KeyChange(KeyCode::Escape, down, source));
            return true;
        }
        default:
            return false;
    }
}

// True means the event was taken as input, not that something was queued: key repeats and newly
// added pads return true with an empty result. Window and display events return false even when
// they change the state here, so the application can still act on them.
bool SdlInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;  // auto-repeat is not a new press
            KeyCode key = KeyFromScancode(event.key.keysym.scancode);
            if (key == KeyCode::None) return false;
            state_.Queue(InputEvent::KeyChange(key, event.type == SDL_KEYDOWN));
            return true;
        }
        case SDL_MOUSEMOTION: {
            InputEvent e;
            e.type = Type::MouseMove;
            e.position = mousePixels(event.motion.x, event.motion.y);
            // SDL can also report a finger as a made-up mouse; the flag lets the input state tell
            // those events from a real mouse, as the finger arrives by its own events too.
            e.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            e.source = InputSource::Mouse;
            state_.Queue(e);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = mouseButtonIndex(event.button.button);
            if (button < 0) return false;
            InputEvent e;
            e.type = Type::MouseButton;
            e.button = button;
            e.down = event.type == SDL_MOUSEBUTTONDOWN;
            e.position = mousePixels(event.button.x, event.button.y);
            e.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            e.source = InputSource::Mouse;
            state_.Queue(e);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.type = Type::MouseWheel;
            // The precise values keep the fractions that smooth wheels and touchpads send.
            e.vector = Vector3(event.wheel.preciseX, event.wheel.preciseY, 0.0f);
            state_.Queue(e);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Type type = event.type == SDL_FINGERDOWN ? Type::FingerDown
                        : event.type == SDL_FINGERUP ? Type::FingerUp
                                                     : Type::FingerMove;
            // Finger is called without an id here, so the key alone ties down, move and up
            // together.
            state_.Queue(InputEvent::Finger(type, fingerKey(event.tfinger.touchId, event.tfinger.fingerId),
                                            fingerPixels(event.tfinger.x, event.tfinger.y)));
            return true;
        }
        case SDL_SENSORUPDATE: {
            // Readings from sensors that were not registered, a gyroscope for instance, are left
            // to the caller.
            if (!accelerometers_.count(event.sensor.which)) return false;
            InputEvent e;
            e.type = Type::Accelerometer;
            e.vector = AccelerometerToScreen(event.sensor.data, orientation_);
            state_.Queue(e);
            return true;
        }
        case SDL_DISPLAYEVENT:
            // Affects only readings translated after this event.
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                orientation_ = static_cast<SDL_DisplayOrientation>(event.display.data1);
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Keep the pixel density; the app refines it with SetWindowSize if it knows better.
                float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
                float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
                // Both ratios come from the old sizes, so they must be computed before this call
                // replaces them. An 800-unit window with 1600 pixels resized to 1000 units gets
                // 2000 pixels; adding 0.5 rounds to the nearest pixel.
                SetWindowSize(event.window.data1, event.window.data2, static_cast<int>(event.window.data1 * sx + 0.5f),
                              static_cast<int>(event.window.data2 * sy + 0.5f));
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Key releases made while another window has the focus do not reach this one, so
                // the input state is told about the loss.
                InputEvent e;
                e.type = Type::FocusLost;
                state_.Queue(e);
            }
            return false;
        default:
            return translateController(event);
    }
}

}  // namespace talon
