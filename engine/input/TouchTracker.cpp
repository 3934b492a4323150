#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace talon {

TouchTracker::Finger* TouchTracker::live(uint64_t key) {
    for (Finger& f : fingers_)
        if (f.key == key && !f.lifted) return &f;
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::live(uint64_t key) const {
    for (const Finger& f : fingers_)
        if (f.key == key && !f.lifted) return &f;
    return nullptr;
}

// An id stays taken until its Ended has been reported, so a game never sees one id on two
// fingers in the same frame.
bool TouchTracker::idInUse(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id && !f.endReported; });
}

int TouchTracker::freeId(int requestedId) const {
    if (requestedId >= 0 && !idInUse(requestedId)) return requestedId;
    int id = 0;
    while (idInUse(id)) ++id;
    return id;
}

void TouchTracker::Down(uint64_t key, Vector2 position, int requestedId) {
    if (Finger* f = live(key)) {  // a repeated down without an up: treat it as a move
        f->latest = position;
        return;
    }
    Finger f;
    f.key = key;
    f.id = freeId(requestedId);
    f.downPosition = f.reported = f.latest = position;
    fingers_.push_back(f);
}

void TouchTracker::Move(uint64_t key, Vector2 position) {
    if (Finger* f = live(key)) f->latest = position;
}

void TouchTracker::Up(uint64_t key, Vector2 position) {
    if (Finger* f = live(key)) {
        f->latest = position;
        f->lifted = true;
    }
}

void TouchTracker::Up(uint64_t key) {
    if (Finger* f = live(key)) f->lifted = true;
}

void TouchTracker::Cancel(uint64_t key) {
    if (Finger* f = live(key)) {
        f->lifted = true;
        f->cancelled = true;
    }
}

bool TouchTracker::IsDown(uint64_t key) const { return live(key) != nullptr; }

void TouchTracker::Advance(float deltaTime) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.endReported; }),
                   fingers_.end());
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.rawPosition = f.downPosition;
        f.sinceReport += deltaTime;
        if (!f.beganReported) {
            // The press is reported where it happened; moves made in the same frame show
            // up as Moved next frame, so a control sees the finger go down inside its zone.
            f.beganReported = true;
            f.reported = f.downPosition;
            t.phase = TouchPhase::Began;
            f.sinceReport = 0.0f;
        } else if (f.lifted) {
            t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.latest - f.reported;
            f.reported = f.latest;
            f.endReported = true;
        } else if (f.latest != f.reported) {
            t.phase = TouchPhase::Moved;
            t.deltaPosition = f.latest - f.reported;
            f.reported = f.latest;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        t.position = f.reported;
        t.deltaTime = f.sinceReport;
        if (t.phase != TouchPhase::Stationary) f.sinceReport = 0.0f;
        touches_.push_back(t);
    }
}

void TouchTracker::Clear() {
    fingers_.clear();
    touches_.clear();
}

}  // namespace talon
