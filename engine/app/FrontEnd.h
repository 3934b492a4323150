// What the main loop needs from a window: open, pump events, present, screenshot, close.
// The SDL window (Window.cpp) implements it; a headless run has none.
#pragma once

#include <memory>
#include <string>

#include "engine/app/Options.h"

namespace talon {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual bool Open(const AppOptions& options) = 0;
    // Handles pending events (input, resize, focus, quit); false once the user quit.
    virtual bool PumpEvents() = 0;
    // Shows the frame just rendered (and caps the frame rate).
    virtual void Present() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Close() = 0;
    // Seconds since an arbitrary origin, for the frame time.
    virtual double Now() = 0;
};

// Made by the window module; nullptr where no window can be opened (no display).
std::unique_ptr<FrontEnd> MakeWindowFrontEnd();

}  // namespace talon
