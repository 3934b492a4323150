// Device-level settings the game asks for at start-up (never let the screen sleep, the
// graphics quality level, a target frame rate) and which platform it runs on. The window
// and the renderer honour them.
#pragma once

namespace talon {

enum class RuntimePlatform { Desktop, Android };

struct Application {
    static inline bool neverSleep = false;
    static inline int qualityLevel = 0;
    static inline int targetFrameRate = -1;  // -1: as fast as vsync allows
    static inline RuntimePlatform platform = RuntimePlatform::Desktop;
    static bool isMobilePlatform() { return platform == RuntimePlatform::Android; }
};

}  // namespace talon
