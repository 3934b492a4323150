// The input system in the frame: it advances the input state once at the very start of each
// frame (before any hook runs) and owns the SDL translator the application feeds events to.
#pragma once

#include <memory>

#include "engine/core/Engine.h"

union SDL_Event;

namespace talon {

class SdlInputTranslator;

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // Input runs before every other system.
    int order() const override { return -1000; }
    void BeginFrame() override;

    // The application passes every SDL event here; returns true for input events.
    bool HandleEvent(const SDL_Event& event);
    SdlInputTranslator& sdl() { return *sdl_; }

    // The input system of the running engine, added on first use.
    static InputSystem& Install();

private:
    std::unique_ptr<SdlInputTranslator> sdl_;
};

}  // namespace talon
