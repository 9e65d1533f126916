#pragma once
// Stepping an engine the way a headless run does: whole frames of 1/60 s of real time.
#include <cmath>
#include <functional>

#include "engine/app/engine.hpp"

namespace testsupport {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Steps n frames.
inline void stepFrames(engine::Engine& e, int n = 1) {
    for (int i = 0; i < n; ++i) e.frame(kFrameSeconds);
}

// Steps the whole frames that make up seconds (rounded to the nearest frame).
inline void runFor(engine::Engine& e, double seconds) { stepFrames(e, static_cast<int>(std::lround(seconds / kFrameSeconds))); }

// Steps frames until done() holds, checked before each frame, for at most maxSeconds; whether
// it came to hold.
inline bool runUntil(engine::Engine& e, const std::function<bool()>& done, double maxSeconds) {
    const long limit = std::lround(maxSeconds / kFrameSeconds);
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        e.frame(kFrameSeconds);
    }
    return done();
}

}  // namespace testsupport
