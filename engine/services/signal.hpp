#pragma once
// Signal: a list of std::function handlers that an event calls in subscription order. A
// subscriber keeps the id that subscribe() returns and unsubscribes with it (a component
// does so when it is destroyed, so it is never called afterwards). A handler may
// unsubscribe itself or others while the signal runs; one removed meanwhile is not called.
// Main thread only: services post their events to the MainThreadQueue before emitting.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class Signal {
public:
    using Handler = std::function<void(A...)>;

    int subscribe(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void emit(A... args) const {
        std::vector<int> ids;
        for (const auto& e : handlers_) ids.push_back(e.first);
        for (int id : ids) {
            for (const auto& e : handlers_) {
                if (e.first != id) continue;
                Handler h = e.second;  // a copy survives the handler unsubscribing itself
                h(args...);
                break;
            }
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace engine
