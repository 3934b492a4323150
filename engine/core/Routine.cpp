/*
 * Drives nested coroutines by polling: an awaiter records in the promise what its routine waits
 * for, and Step resumes the routine once that has come. A routine awaiting another keeps the
 * child's handle in its promise, so Step goes down to the innermost child first. When a child
 * finishes, its frame is destroyed and the parent goes on within the same step.
 */
#include "engine/core/Routine.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace talon {

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child's frame now belongs to the parent's promise; without release() the awaited
    // Routine's destructor would destroy it a second time.
    Handle child = release();
    parent.promise().child = child;
    parent.promise().wait = WaitKind::None;
    if (Begin(child)) {
        child.destroy();
        parent.promise().child = {};
        return false;  // finished at once: carry on in the parent
    }
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::GameTime;
    h.promise().resumeAt = static_cast<double>(Time::time) + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::RealTime;
    h.promise().resumeAt = static_cast<double>(Time::realtimeSinceStartup) + seconds;
}

bool Routine::Begin(Handle h) {
    h.resume();
    return h.done();
}

namespace {
bool waitIsOver(Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            return static_cast<double>(Time::time) >= p.resumeAt;
        case Routine::WaitKind::RealTime:
            return static_cast<double>(Time::realtimeSinceStartup) >= p.resumeAt;
        case Routine::WaitKind::Predicate:
            return !p.predicate || p.predicate();
    }
    return true;
}
}  // namespace

bool Routine::Step(Handle h) {
    auto& promise = h.promise();
    if (promise.child) {
        if (!Step(promise.child)) return false;
        promise.child.destroy();
        promise.child = {};
    } else if (!waitIsOver(promise)) {
        return false;
    }
    // Cleared before resuming, because the body records its next wait while it runs.
    promise.wait = WaitKind::None;
    promise.predicate = nullptr;
    h.resume();
    return h.done();
}

void Routine::DestroyChain(Handle h) {
    if (!h) return;
    // Children are bare handles, so destroying only the outer frame would leak them.
    if (h.promise().child) DestroyChain(h.promise().child);
    h.destroy();
}

bool RoutineHandle::running() const { return state && !state->finished && !state->cancelled; }

}  // namespace talon
