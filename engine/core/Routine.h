// Resumable routines as C++20 coroutines. A routine is a member function returning
// Routine that co_awaits NextFrame{}, WaitForSeconds{s} (game time), WaitForSecondsRealtime,
// WaitUntil{predicate} or another Routine; the scene resumes it from the frame loop.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace talon {

struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameTime, RealTime, Predicate };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        std::function<bool()> predicate;
        Handle child;  // a nested routine this one waits for

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting another routine runs it as a child until it finishes.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() noexcept {}

    // Advances a routine (and its children) if what it waits for has come.
    // Returns true when it has finished.
    static bool Step(Handle h);
    // Runs a freshly started routine up to its first wait. True when it finished already.
    static bool Begin(Handle h);

private:
    void destroy() {
        if (handle_) {
            DestroyChain(handle_);
            handle_ = {};
        }
    }
    static void DestroyChain(Handle h);
    friend class Scene;

    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::Frame; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::WaitKind::Predicate;
        h.promise().predicate = predicate;
    }
    void await_resume() const noexcept {}
};

// Identifies one started routine, so it can be stopped.
struct RoutineHandle {
    std::shared_ptr<RoutineState> state;
    bool running() const;
};

}  // namespace talon
