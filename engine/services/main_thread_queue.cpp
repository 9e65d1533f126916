/*
 * Collects functions under a mutex and runs them in posting order.
 */
#include "engine/services/main_thread_queue.hpp"

namespace engine {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(fn));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        run.swap(items_);
    }
    // Runs without the lock, because a handler may call post(), which takes the same non-recursive
    // mutex.
    for (auto& fn : run) fn();
    return static_cast<int>(run.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

}  // namespace engine
