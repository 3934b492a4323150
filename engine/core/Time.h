// Game time as the game sees it: scaled and unscaled clocks, the frame time (clamped), the
// fixed physics step and the time scale. The engine loop advances it; the game reads it.
#pragma once

namespace talon {

class Time {
public:
    static inline float deltaTime = 0.0f;          // scaled frame time, clamped to maximumDeltaTime
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               // scaled game time since start (double: a float stops advancing after days)
    static inline double fixedTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace talon
