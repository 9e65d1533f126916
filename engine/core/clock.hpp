#pragma once
// Clock: frame and fixed-step time of the running engine, in double precision (float sums
// of 1/60 drift by a frame). Time is the read-only facade that components use.
namespace engine {

struct Clock {
    double time = 0.0;              // scaled game time
    double deltaTime = 0.0;         // scaled duration of this frame
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;         // scaled time of the last fixed step
    double fixedDeltaTime = 0.02;   // 50 steps a second
    double timeScale = 1.0;
    double maximumDeltaTime = 0.1;  // a long stall is clamped, not replayed
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
    double accumulator = 0.0;

    // Advances by one frame of realDt seconds; returns the number of fixed steps due.
    int advance(double realDt);
};

namespace Time {
double time();
double deltaTime();  // fixedDeltaTime inside fixedUpdate, as components expect
double unscaledTime();
double unscaledDeltaTime();
double fixedDeltaTime();
double timeScale();
void setTimeScale(double s);
unsigned long long frameCount();
double realtimeSinceStartup();
}  // namespace Time

}  // namespace engine
