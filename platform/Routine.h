#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class FrameLoop;

// A step routine: a coroutine that runs over several frames on the main thread. It is resumed by
// the frame loop once what it awaits is ready: a time, the next frame, a condition, or another
// routine it started and waits for.
class Routine {
public:
    struct promise_type {
        FrameLoop* loop = nullptr;
        double wakeAt = 0.0;                        // resume once the loop's time reaches this
        std::function<bool()> until;                // resume once this holds
        std::coroutine_handle<promise_type> child;  // resume once this routine has ended
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine frame; the caller must destroy it.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs its first step at once and resumes the awaiting one when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes the routine after the given number of seconds of frame-loop time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes the routine on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = 0.0; }
    void await_resume() const noexcept {}
};

// Resumes the routine on the first frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { h.promise().until = std::move(condition); }
    void await_resume() const noexcept {}
};

// Resumes the routine once a pending request (anything with IsDone()) has completed.
template <typename Request>
WaitUntil WaitFor(const Request& request) {
    return WaitUntil{[&request] { return request.IsDone(); }};
}

}  // namespace platform
