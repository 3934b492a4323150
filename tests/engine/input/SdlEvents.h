// Hand-made SDL events for the input tests, as a window 800 x 480 would deliver them.
#pragma once

#include <SDL.h>

namespace talon::testing_support {

// Fills in the scancode but not the keycode (keysym.sym), so these events suit a translator that
// recognises keys by scancode.
inline SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    // SDL reports a held key as further SDL_KEYDOWN events with repeat set, so this flag is all
    // that tells them from a fresh press.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x, y in 0..1 of the window, top-left origin, as SDL reports fingers.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    // dx, dy and pressure are not filled in; movement has to be worked out from successive x and
    // y.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event MouseButtonEvent(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, bool fromTouch = false) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    // SDL_TOUCH_MOUSEID is how SDL marks a mouse event it made up from a finger.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    return e;
}

inline SDL_Event MouseMotionEvent(int x, int y, bool fromTouch = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    return e;
}

// The pad defaults to the same id in the button, axis and removal builders, so
// ControllerRemovedEvent() with no argument removes the pad the others spoke for.
inline SDL_Event ControllerButtonEvent(Uint8 button, bool down, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

inline SDL_Event ControllerAxisEvent(Uint8 axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

inline SDL_Event ControllerRemovedEvent(SDL_JoystickID pad = 3) {
    SDL_Event e{};
    // For a removal, which is the joystick instance id, as in button and axis events; only the
    // added event carries a device index.
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

inline SDL_Event SensorEvent(SDL_SensorID sensor, float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = sensor;
    e.sensor.data[0] = x;
    e.sensor.data[1] = y;
    e.sensor.data[2] = z;
    return e;
}

// What data1 and data2 mean depends on which; for a resize they are the new width and height.
inline SDL_Event WindowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

}  // namespace talon::testing_support
