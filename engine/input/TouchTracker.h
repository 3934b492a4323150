// Turns finger down/move/up notifications into the per-frame touch list: small finger ids
// reused lowest-first, and phases that never drop a press. A finger that goes down and up
// between two frames is still reported as Began in one frame and Ended in the next.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace talon {

class TouchTracker {
public:
    // requestedId >= 0 asks for that finger id (scripted fingers); it is honoured unless a
    // finger still on the screen already has it.
    void Down(uint64_t key, Vector2 position, int requestedId = -1);
    void Move(uint64_t key, Vector2 position);
    void Up(uint64_t key, Vector2 position);
    void Up(uint64_t key);  // where it last was
    void Cancel(uint64_t key);
    // Whether this device finger is down (and not yet lifted).
    bool IsDown(uint64_t key) const;

    // Builds this frame's touch list from everything since the previous call.
    void Advance(float deltaTime);
    const std::vector<Touch>& touches() const { return touches_; }

    void Clear();

private:
    struct Finger {
        uint64_t key = 0;
        int id = 0;
        Vector2 downPosition{0.0f};
        Vector2 reported{0.0f};
        Vector2 latest{0.0f};
        float sinceReport = 0.0f;
        bool beganReported = false;
        bool lifted = false;
        bool cancelled = false;
        bool endReported = false;
    };

    Finger* live(uint64_t key);
    const Finger* live(uint64_t key) const;
    bool idInUse(int id) const;
    int freeId(int requestedId) const;

    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> touches_;
};

}  // namespace talon
