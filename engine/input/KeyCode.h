// Keys and buttons as game code names them (Unity-style KeyCode), independent of any device
// library. The device back key (Android back, gamepad B) arrives as Escape, so one query
// covers the back key on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talon {

enum class KeyCode : uint16_t {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, KeypadEnter, KeypadPlus, KeypadMinus,
    // Gamepad buttons, Xbox layout: 0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder,
    // 6 back, 7 start, 8 left stick, 9 right stick; then the d-pad.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickDpadUp, JoystickDpadDown, JoystickDpadLeft, JoystickDpadRight,
    Count
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

// Lower-case names for data and scenarios: "space", "escape", "a", "left", "f1",
// "joystick button 0" ... KeyCode::None for an unknown name.
KeyCode KeyFromName(std::string_view name);
std::string NameOfKey(KeyCode key);

}  // namespace talon
