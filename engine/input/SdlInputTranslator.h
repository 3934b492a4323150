// SDL events to the engine's input queue: keys by physical position, the mouse and fingers
// in bottom-left pixels, game controllers (sticks, triggers, buttons, B as the back key) and
// the device accelerometer turned into screen axes. Kept apart so tests can feed it
// hand-made SDL events.
#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace talon {

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(InputState& state);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // The window in SDL's window units (mouse events) and in drawable pixels (what the game
    // sees; they differ on high-density displays).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void SetDisplayOrientation(SDL_DisplayOrientation orientation) { orientation_ = orientation; }

    // Opens the controllers and accelerometers already connected; needs SDL's game
    // controller and sensor subsystems (skipped quietly when they are not initialised).
    void OpenDevices();
    void CloseDevices();
    // Readings of this sensor are taken as the device accelerometer (OpenDevices does this
    // for every accelerometer it opens).
    void RegisterAccelerometer(SDL_SensorID sensor) { accelerometers_.insert(sensor); }

    // Returns true when the event was input and has been queued.
    bool Translate(const SDL_Event& event);

private:
    Vector2 mousePixels(int x, int y) const;
    Vector2 fingerPixels(float x, float y) const;
    int padSlot(SDL_JoystickID id);
    void openController(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    bool translateController(const SDL_Event& event);

    InputState& state_;
    int windowWidth_ = 800, windowHeight_ = 480;
    int pixelWidth_ = 800, pixelHeight_ = 480;
    SDL_DisplayOrientation orientation_ = SDL_ORIENTATION_LANDSCAPE;
    std::map<SDL_JoystickID, int> padSlots_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<SDL_SensorID> accelerometers_;
    std::map<SDL_SensorID, SDL_Sensor*> sensors_;
};

KeyCode KeyFromScancode(SDL_Scancode scancode);
// Game controller buttons as joystick buttons (Xbox layout) and d-pad keys.
KeyCode KeyFromControllerButton(uint8_t button);
// An SDL accelerometer reading (m/s^2, device axes, reaction to gravity) in g and screen
// axes for the display orientation; see InputState::acceleration.
Vector3 AccelerometerToScreen(const float reading[3], SDL_DisplayOrientation orientation);

}  // namespace talon
