#pragma once
// MainThreadQueue: work that other threads (or service callbacks) hand to the main thread.
// post() may be called from any thread; drain() runs on the main thread, once a frame at
// the services module's beginFrame, and runs what was posted before it started; work posted
// while draining waits for the next drain, so a handler that posts cannot starve a frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Returns the number of items run.
    int drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace engine
