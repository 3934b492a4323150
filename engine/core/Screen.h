// The screen the game sees: pixel size and density. The window (or the command line in a
// headless run) sets it; layouts and touch zones read it.
#pragma once

namespace talon {

struct Screen {
    static inline int width = 800;
    static inline int height = 480;
    static inline float dpi = 160.0f;
    static inline bool fullScreen = false;
};

}  // namespace talon
