/*
 * Advances scaled and unscaled time once per frame and tells the caller how many fixed steps to
 * run. The Time functions read the core context's clock, and time and deltaTime switch to the
 * fixed-step values while inFixedStep is set.
 */
#include "engine/core/clock.hpp"

#include <algorithm>

#include "engine/core/context.hpp"

namespace engine {

int Clock::advance(double realDt) {
    realDt = std::clamp(realDt, 0.0, maximumDeltaTime);
    ++frameCount;
    unscaledDeltaTime = realDt;
    unscaledTime += realDt;
    deltaTime = realDt * timeScale;
    time += deltaTime;
    // Time short of a full step carries over: a 0.05 s frame with 0.02 s steps returns 2 and
    // leaves 0.01 for the next frame.
    accumulator += deltaTime;
    int steps = 0;
    // A tiny tolerance keeps 1/60 frames from missing a step through rounding.
    while (accumulator + 1e-9 >= fixedDeltaTime) {
        accumulator -= fixedDeltaTime;
        ++steps;
    }
    return steps;
}

namespace Time {
static Clock& c() { return CoreContext::get().clock(); }
double time() { return c().inFixedStep ? c().fixedTime : c().time; }
double deltaTime() { return c().inFixedStep ? c().fixedDeltaTime : c().deltaTime; }
double unscaledTime() { return c().unscaledTime; }
double unscaledDeltaTime() { return c().unscaledDeltaTime; }
double fixedDeltaTime() { return c().fixedDeltaTime; }
double timeScale() { return c().timeScale; }
// Negative scales become 0, which halts scaled time and fixed steps while unscaled time runs on.
void setTimeScale(double s) { c().timeScale = s < 0 ? 0 : s; }
unsigned long long frameCount() { return c().frameCount; }
double realtimeSinceStartup() { return c().unscaledTime; }
}  // namespace Time

}  // namespace engine
