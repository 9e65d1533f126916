#pragma once
// EventList: an interface event (a button's click, a toggle's change) as scene bindings plus
// listeners added by code. A binding names a target object, a component type on it, an
// operation of that type and an optional argument (a literal or an object reference). In
// scene files an event list is an array of bindings:
//   [{"target": "UICanvas/menu", "component": "ButtonClick", "op": "Clicked", "arg": {"object": "."}}]
// "." as an object path means the object that carries the event. Copies keep bindings;
// listeners added by code are not copied. It belongs to the object model (it calls described
// operations on objects and nothing else), so controls raise events without knowing the scene
// layer that loads them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace engine {

class GameObject;

struct Binding {
    Ref<GameObject> target;
    std::string component;  // type name; empty: every component with the operation
    std::string op;
    Value arg;  // none, a literal, or an object reference
};

class EventList {
public:
    std::vector<Binding> bindings;

    int addListener(std::function<void(const Value&)> fn);
    void removeListener(int id);
    void removeAllListeners();
    // Calls every binding in order, then every listener. value is what the event reports
    // (a toggle's new state); a binding with an argument of its own passes that instead.
    // A binding whose target or operation is missing logs one error line.
    void invoke(const Value& value = {}) const;
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void(const Value&)>>> listeners_;
    int nextId_ = 0;
};

template <>
struct FieldCodec<EventList> {
    static nlohmann::json save(const EventList& v, SaveContext& ctx);
    static void load(EventList& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
