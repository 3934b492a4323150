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
    static inline float time = 0.0f;               // scaled game time since start
    static inline float fixedTime = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace talon
