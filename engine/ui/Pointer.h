// The pointer input the UI consumes: touches and the mouse as a list of events per frame,
// fed by whoever owns input (the app loop, the scenario runner, tests). Positions are screen
// pixels with the origin at the bottom-left, the space touches arrive in.
#pragma once

#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Vector.h"

namespace talon::ui {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled, Hover };

struct PointerEvent {
    static constexpr int kMouse = -1;  // the mouse's id; fingers use their own ids (0, 1, ...)

    int id = kMouse;
    Vector2 position{0.0f, 0.0f};  // pixels, origin bottom-left
    PointerPhase phase = PointerPhase::Hover;

    // From a position measured from the top-left corner (GUI space) on the current screen.
    static PointerEvent FromTopLeft(int id, Vector2 topLeft, PointerPhase phase) {
        return PointerEvent{id, {topLeft.x, static_cast<float>(Screen::height) - topLeft.y}, phase};
    }
    Vector2 topLeft() const { return {position.x, static_cast<float>(Screen::height) - position.y}; }
};

// One frame's events in the order they happened; a pointer may appear more than once (a tap
// shorter than a frame is a Began followed by an Ended).
using PointerFrame = std::vector<PointerEvent>;

}  // namespace talon::ui
