// One finger on the screen as game code sees it during a frame: a small reusable id, the
// position in pixels with the origin at the bottom-left, the movement since last frame and
// the phase of its life.
#pragma once

#include "engine/math/Vector.h"

namespace talon {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // pixels, origin bottom-left
    Vector2 rawPosition{0.0f};    // where the finger went down
    Vector2 deltaPosition{0.0f};  // since the previous frame
    float deltaTime = 0.0f;       // seconds since this finger last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace talon
