#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

namespace detail {
struct Routine;
}  // namespace detail

// Return type of a routine that waits across frames: a member or free function returning Coroutine may
// co_await the waits below and other Coroutines.
// - Behaviour::StartCoroutine runs its first step inside the call; the frame loop resumes it after each wait.
// - Awaiting another Coroutine starts that one at once; the awaiting routine goes on when it has finished (at once
//   when it never waits), and an exception it ended with comes out of the co_await.
// - Owned by the behaviour that started it: stopped (its frames destroyed, never resumed again) when the
//   behaviour is destroyed or its object deactivated, or by StopCoroutine. Disabling the behaviour alone does
//   not stop it.
// - An exception that leaves the outermost routine ends it and is logged.
// WARNING: a routine that outlives a call must not keep references to that call's locals; capture by value.
class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        // Started by StartCoroutine or by the co_await of a routine that runs already.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Goes on with the routine awaiting this one, if any; else back to whoever resumed it.
            std::coroutine_handle<> await_suspend(Handle done) noexcept {
                Handle parent = done.promise().parent;
                if (parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        Handle parent;                       // the routine awaiting this one; none for the outermost
        detail::Routine* routine = nullptr;  // the scheduler's record of the outermost routine
        std::exception_ptr exception;
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    // False once handed to StartCoroutine or moved from.
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // --- awaiting this routine from another ---
    // Usage when this Coroutine is empty.
    bool await_ready() const;
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume() const;

private:
    friend class CoroutineScheduler;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Names one routine started by Behaviour::StartCoroutine; empty when nothing was started.
struct CoroutineHandle {
    std::uint64_t id = 0;  // counted from 1, never reused
    explicit operator bool() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

// --- waits ---
// What a routine waits for; resumed by the frame loop at the matching point of the frame.
enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, FixedStep };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// seconds of scaled game time: resumes after the update callbacks of the first frame whose time has reached the
// end of the wait, never in the frame that began it (0, negative or NaN wait for the next frame).
inline WaitAwaiter WaitSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes after the update callbacks of the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Resumes after this frame has been rendered (the next frame's, when begun at or after that point).
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
// Resumes after the fixed-update callbacks of the next fixed step that begins after the wait.
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep}; }

}  // namespace engine
