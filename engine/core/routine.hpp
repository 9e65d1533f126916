#pragma once
// Routine: a timed coroutine owned by a component. Write a routine as a member function
// returning engine::Routine that takes its arguments by value (never by reference, never a
// lambda with captures: both dangle; a reference parameter does not compile). It runs at once up to its first co_await.
//
//   engine::Routine Walker::delay(std::string type) { co_await engine::seconds(0.2); ... }
//
// Awaitables: seconds(t) waits scaled time (stands still at time scale 0), realSeconds(t)
// unscaled time, nextFrame() the next frame, endOfFrame() the end of the current frame
// (after drawing). Stopping a routine, destroying or disabling its component ends it; a
// routine may stop itself or destroy its own object from inside.
#include <coroutine>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Scaled, Real, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0.0;
    unsigned long long frame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

WaitAwaitable seconds(double t);
WaitAwaitable realSeconds(double t);
WaitAwaitable nextFrame();
WaitAwaitable endOfFrame();

namespace detail {
template <class... A>
inline constexpr bool noReferenceParameters = (!std::is_reference_v<A> && ...);
}  // namespace detail

}  // namespace engine

// The compiler names a coroutine's parameter types here, references included; a routine's
// arguments outlive the call that starts it, so a reference among them would dangle.
template <class... A>
struct std::coroutine_traits<engine::Routine, A...> {
    static_assert(engine::detail::noReferenceParameters<A...>,
                  "a routine takes its arguments by value: a reference parameter would dangle");
    using promise_type = engine::Routine::promise_type;
};
// A member routine: the first type is the object it runs on.
template <class C, class... A>
struct std::coroutine_traits<engine::Routine, C&, A...> {
    static_assert(std::is_class_v<C> ? engine::detail::noReferenceParameters<A...>
                                     : engine::detail::noReferenceParameters<C&, A...>,
                  "a routine takes its arguments by value: a reference parameter would dangle");
    using promise_type = engine::Routine::promise_type;
};
