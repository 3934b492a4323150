// The window the game asks for: full screen or a window of a size, vsync and a frame cap.
// The app's window applies it; without a window (headless runs, tests) it is only kept.
#pragma once

#include <functional>

namespace talon {

struct DisplayMode {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    int frameCap = 0;  // frames a second; 0 for none
    float renderScale = 1.0f;  // the frame is drawn at this fraction of the window's pixels
    bool operator==(const DisplayMode&) const = default;
};

class Display {
public:
    static void Apply(const DisplayMode& mode);
    static const DisplayMode& Current();

    using Applier = std::function<void(const DisplayMode&)>;
    static void SetApplier(Applier applier);
};

}  // namespace talon
