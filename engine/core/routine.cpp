/*
 * Turns wait requests into absolute deadlines or frame stamps, read from the clock at the call,
 * and logs exceptions that escape a routine.
 */
#include "engine/core/routine.hpp"

#include <exception>

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type; both catches swallow it, so the routine goes
        // on to its final suspend.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

// At scaled time 5.0, seconds(0.2) stores 5.2.
WaitAwaitable seconds(double t) {
    return {{RoutineWait::Kind::Scaled, CoreContext::get().clock().time + t, 0}};
}
WaitAwaitable realSeconds(double t) {
    return {{RoutineWait::Kind::Real, CoreContext::get().clock().unscaledTime + t, 0}};
}
WaitAwaitable nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, CoreContext::get().clock().frameCount}}; }
WaitAwaitable endOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0.0, CoreContext::get().clock().frameCount}}; }

}  // namespace engine
