/*
 * Translates between KeyCode values and lower-case names in both directions. Names come from two
 * places: a written table for the irregular ones, and runs built on the fly for letters, digits,
 * function keys and joystick buttons. Both lookups search the table first and fall back to the
 * generated runs, and neither keeps any state. The generated part relies on KeyCode listing each
 * of those runs without gaps and in ascending order.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace talon {
namespace {

// A key may have several rows: each spelling is accepted on input, but the first row is the one
// NameOfKey returns, so the preferred name must come first.
struct KeyName {
    KeyCode key;
    const char* name;
};

// Besides Unity's own spellings ("left", "return") a few aliases people type in scenarios.
constexpr KeyName kNames[] = {
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::Return, "return"},
    {KeyCode::Return, "enter"}, {KeyCode::Escape, "escape"}, {KeyCode::Escape, "back"},
    {KeyCode::Space, "space"}, {KeyCode::Delete, "delete"}, {KeyCode::Insert, "insert"},
    {KeyCode::Home, "home"}, {KeyCode::End, "end"}, {KeyCode::PageUp, "page up"},
    {KeyCode::PageDown, "page down"}, {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"}, {KeyCode::RightArrow, "right"},
    {KeyCode::LeftShift, "left shift"}, {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"}, {KeyCode::RightAlt, "right alt"}, {KeyCode::Minus, "-"},
    {KeyCode::Equals, "="}, {KeyCode::Comma, ","}, {KeyCode::Period, "."}, {KeyCode::Slash, "/"},
    {KeyCode::KeypadEnter, "enter [keypad]"}, {KeyCode::KeypadPlus, "+ [keypad]"},
    {KeyCode::KeypadMinus, "- [keypad]"}, {KeyCode::JoystickDpadUp, "joystick dpad up"},
    {KeyCode::JoystickDpadDown, "joystick dpad down"}, {KeyCode::JoystickDpadLeft, "joystick dpad left"},
    {KeyCode::JoystickDpadRight, "joystick dpad right"},
};

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Calls visit(key, name) for each generated pair until it returns true, and returns whether a
// visit stopped the walk.
template <class F>
bool forEachGenerated(F&& visit) {
    for (int i = 0; i < 26; ++i)
        if (visit(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, char('a' + i)))) return true;
    for (int i = 0; i < 10; ++i)
        if (visit(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), std::string(1, char('0' + i))))
            return true;
    // Function keys count from 1, so i = 0 gives "f1" and i = 11 gives "f12".
    for (int i = 0; i < 12; ++i)
        if (visit(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "f" + std::to_string(i + 1))) return true;
    for (int i = 0; i < 10; ++i)
        if (visit(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + i),
                  "joystick button " + std::to_string(i)))
            return true;
    return false;
}

}  // namespace

// Case does not matter: "F10" becomes "f10", misses the table and matches the function key run at
// i = 9.
KeyCode KeyFromName(std::string_view name) {
    std::string wanted = lower(name);
    for (const KeyName& k : kNames)
        if (wanted == k.name) return k.key;
    KeyCode found = KeyCode::None;
    forEachGenerated([&](KeyCode key, const std::string& n) {
        if (n != wanted) return false;
        found = key;
        return true;
    });
    return found;
}

// Aliases do not survive a round trip: "enter" reads as Return, which is named "return". None has
// no name and gives an empty string.
std::string NameOfKey(KeyCode key) {
    for (const KeyName& k : kNames)
        if (k.key == key) return k.name;
    std::string found;
    forEachGenerated([&](KeyCode candidate, const std::string& n) {
        if (candidate != key) return false;
        found = n;
        return true;
    });
    return found;
}

}  // namespace talon
