/*
 * Tick runs the updates, then hands each live routine to Step, which resumes it once its wait is
 * over; Start runs a routine's first step itself. While ticking_ is above zero, removal only marks
 * an entry: an update's function is emptied, a routine's stopped flag is set. Erasing entries and
 * destroying coroutine frames waits until the pass is over, so a running one does not vanish under
 * its caller.
 */
#include "platform/FrameLoop.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {
// Frame durations add up with rounding errors; a wait due within this is due now.
constexpr double kTimeTolerance = 1e-9;

// The source file's folder and name, and the line.
std::string Where(const std::source_location& place) {
    const std::filesystem::path file(place.file_name());
    return (file.parent_path().filename() / file.filename()).generic_string() + ":" +
           std::to_string(place.line());
}

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
}  // namespace

// Runs the awaited routine's first step at once. False lets the parent go straight on when the
// child has already ended; true leaves it suspended, with the child linked for Step to reach. A
// failure in that first step is thrown at the parent's co_await, where it can still be caught.
bool Routine::await_suspend(Handle parent) {
    handle_.promise().loop = parent.promise().loop;
    handle_.resume();
    if (auto failure = handle_.promise().failure)
        std::rethrow_exception(failure);
    if (handle_.done())
        return false;
    parent.promise().child = handle_;
    return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = h.promise().loop->Now() + seconds;
}

FrameLoop::~FrameLoop() {
    for (auto& entry : routines_) {
        if (entry.coroutine)
            entry.coroutine.destroy();
    }
}

UpdateHandle FrameLoop::AddUpdate(Update update, int order, FrameDemand wantsFrames,
                                  std::source_location added) {
    UpdateHandle handle = nextHandle_++;
    // Among orders -100, 0, 0 and 5, a new 0 goes in just before the 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), order,
                               [](int o, const UpdateEntry& e) { return o < e.order; });
    updates_.insert(at, UpdateEntry{handle, order, std::move(update), std::move(wantsFrames),
                                    "per-frame update added at " + Where(added)});
    return handle;
}

void FrameLoop::RemoveUpdate(UpdateHandle handle) {
    for (auto& entry : updates_) {
        if (entry.handle == handle) {
            entry.update = nullptr;
            entry.wantsFrames = nullptr;
        }
    }
    // During a tick the emptied entry stays, since erasing it would shift the entries under Tick's
    // index.
    if (ticking_ == 0) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return !e.update; });
    }
}

RoutineHandle FrameLoop::Start(Routine routine, std::string name, std::source_location started) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine)
        return 0;
    Wake();
    // WaitSeconds reads the loop from the promise, so it must be set before the first step.
    coroutine.promise().loop = this;
    RoutineHandle handle = nextHandle_++;
    name = name.empty() ? "routine started at " + Where(started) : "routine \"" + name + "\"";
    // The name is copied, as Fail needs it after Stop may have erased the entry.
    routines_.push_back(RoutineEntry{handle, coroutine, name});
    std::exception_ptr failure;
    // Counted like a tick, so that a Stop called during the first step does not destroy the
    // running frame.
    ++ticking_;
    try {
        Resume(coroutine);
    } catch (...) {
        failure = std::current_exception();
    }
    --ticking_;
    if (failure || coroutine.done())
        Stop(handle);
    if (failure) {
        std::exception_ptr rethrown;
        Fail(name, failure, rethrown);
        if (rethrown)
            std::rethrow_exception(rethrown);
    }
    return handle;
}

void FrameLoop::Stop(RoutineHandle handle) {
    for (auto& entry : routines_) {
        if (entry.handle == handle)
            entry.stopped = true;
    }
    if (ticking_ == 0)
        Reap();
}

bool FrameLoop::IsRunning(RoutineHandle handle) const {
    // A stopped routine may stay listed until the tick ends, so being found is not enough.
    return std::any_of(routines_.begin(), routines_.end(), [handle](const RoutineEntry& e) {
        return e.handle == handle && !e.stopped;
    });
}

bool FrameLoop::WantsFrames() const {
    const bool routineRuns = std::any_of(routines_.begin(), routines_.end(),
                                         [](const RoutineEntry& e) { return !e.stopped; });
    return routineRuns || std::any_of(updates_.begin(), updates_.end(), [](const UpdateEntry& e) {
               return e.wantsFrames && e.wantsFrames();
           });
}

void FrameLoop::Wake() {
    if (wake_)
        wake_();
}

void FrameLoop::Tick(double frameSeconds) {
    // Time moves first: a one-second wait begun during a half-second tick from 2.0 is due at 3.5.
    now_ += frameSeconds;
    ++frames_;
    std::exception_ptr rethrown;
    ++ticking_;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (!updates_[i].update)
            continue;
        const UpdateHandle handle = updates_[i].handle;
        auto update = updates_[i].update;  // the update may remove itself
        try {
            update(frameSeconds);
        } catch (...) {
            // Updates added meanwhile may have moved it.
            auto failed =
                std::find_if(updates_.begin(), updates_.end(),
                             [handle](const UpdateEntry& e) { return e.handle == handle; });
            const std::string name = failed->name;
            RemoveUpdate(handle);
            Fail(name, std::current_exception(), rethrown);
        }
    }
    // Routines started during this tick have run their first step already and wait for the next.
    const std::size_t count = routines_.size();
    // New routines are appended and Stop erases none during the pass, so these indices keep their
    // meaning.
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped)
            continue;
        try {
            if (Step(routines_[i].coroutine))
                routines_[i].stopped = true;
        } catch (...) {
            routines_[i].stopped = true;
            Fail(routines_[i].name, std::current_exception(), rethrown);
        }
    }
    --ticking_;
    Reap();
    std::erase_if(updates_, [](const UpdateEntry& e) { return !e.update; });
    if (rethrown)
        std::rethrow_exception(rethrown);
}

void FrameLoop::Fail(const std::string& name, std::exception_ptr failure,
                     std::exception_ptr& first) {
    if (failureLog_ == nullptr) {
        if (!first)
            first = std::move(failure);
        return;
    }
    failureLog_->Error(name + " failed and was ended: " + Describe(failure));
}

bool FrameLoop::Step(Routine::Handle h) {
    auto& promise = h.promise();
    // The innermost awaited routine is stepped first; once it ends, its parent goes on within the
    // same tick. A failure in it leaves through these calls without resuming the parent, so the
    // whole chain ends.
    if (promise.child) {
        // The awaited routine's frame belongs to the awaiting one and ends with it.
        if (!Step(promise.child))
            return false;
        promise.child = {};
    } else if (promise.until) {
        if (!promise.until())
            return false;
        // Cleared before resuming, because the body may set a new condition on its way to the next
        // wait.
        promise.until = nullptr;
    } else if (promise.wakeAt > now_ + kTimeTolerance) {
        // Ten ticks of 0.1 add up to slightly less than 1.0, yet a wait due at 1.0 ends on the
        // tenth.
        return false;
    }
    Resume(h);
    return h.done();
}

void FrameLoop::Resume(Routine::Handle h) {
    h.resume();
    if (auto failure = h.promise().failure) {
        h.promise().failure = nullptr;
        std::rethrow_exception(failure);
    }
}

void FrameLoop::Reap() {
    for (auto& entry : routines_) {
        if (entry.stopped && entry.coroutine) {
            // Destroying a frame destroys the routine it waits for with it.
            entry.coroutine.destroy();
            // The empty handle marks the entry for the erase below.
            entry.coroutine = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.coroutine; });
}

}  // namespace platform
