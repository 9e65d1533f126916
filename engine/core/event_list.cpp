/*
 * Runs an event's bindings and code listeners, and converts the bindings to and from JSON.
 * Targets, components and operations are looked up when the event fires, so one that cannot be
 * found costs a log line and the rest still run. Loading checks keys and component type names at
 * once, but whether the component has the operation shows only in invoke.
 */
#include "engine/core/event_list.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

int EventList::addListener(std::function<void(const Value&)> fn) {
    // The first id is 1, and removal gives none back, so removing the same id twice does nothing.
    int id = ++nextId_;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void EventList::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void EventList::removeAllListeners() { listeners_.clear(); }

void EventList::invoke(const Value& value) const {
    // Copies: a handler may rebind, add or remove listeners, or destroy the event's owner.
    std::vector<Binding> bindings_copy = bindings;
    auto listeners_copy = listeners_;
    for (const Binding& b : bindings_copy) {
        GameObject* g = b.target.get();
        if (!g) {
            log::error("event binding '" + b.op + "': its target object is missing");
            continue;
        }
        // A binding's own argument wins: with arg 5 and a reported value of true the operation
        // gets 5, without an arg it gets true.
        const Value& arg = b.arg.isNone() ? value : b.arg;
        if (b.component.empty()) {
            // Gathered before any call because an operation may add or destroy components; the Ref
            // is tested again just before its turn.
            std::vector<Ref<Component>> receivers;
            for (const auto& c : g->components())
                if (!c->isDestroying() && c->type() && c->type()->operation(b.op)) receivers.emplace_back(c.get());
            if (receivers.empty())
                log::error("event binding: no component of '" + g->path() + "' has the operation '" + b.op + "'");
            for (auto& c : receivers)
                if (c) c->call(b.op, arg);
            continue;
        }
        // A named component means one receiver, the first match, while the empty name above
        // reaches every component with the operation.
        Component* c = g->getComponent(b.component);
        if (!c) {
            log::error("event binding '" + b.op + "': '" + g->path() + "' has no component " + b.component);
        } else if (!c->call(b.op, arg)) {
            log::error("event binding: " + b.component + " has no operation '" + b.op + "'");
        }
    }
    // Listeners get the reported value, not a binding's argument. One removed by a handler during
    // this call still runs, since the loop walks the copy.
    for (const auto& l : listeners_copy) l.second(value);
}

nlohmann::json FieldCodec<EventList>::save(const EventList& v, SaveContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const Binding& b : v.bindings) {
        nlohmann::json e = {{"target", saveObjectRef(b.target.get(), ctx)}, {"op", b.op}};
        // An empty component and an absent argument are left out, and load gives the same defaults
        // back when the keys are missing.
        if (!b.component.empty()) e["component"] = b.component;
        if (!b.arg.isNone()) e["arg"] = FieldCodec<Value>::save(b.arg, ctx);
        a.push_back(std::move(e));
    }
    return a;
}

void FieldCodec<EventList>::load(EventList& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array of bindings {\"target\", \"component\", \"op\", \"arg\"}");
    v.bindings.clear();
    v.bindings.resize(j.size());  // sized once: pending references point into it
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]: ";
        const nlohmann::json& e = j[i];
        Binding& b = v.bindings[i];
        if (!e.is_object()) throw FieldError(at + "expected a binding object");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
                throw FieldError(at + "unknown key '" + it.key() + "' in a binding");
        if (!e.contains("op") || !e["op"].is_string() || e["op"].get<std::string>().empty())
            throw FieldError(at + "a binding needs \"op\", the operation's name");
        b.op = e["op"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string()) throw FieldError(at + "binding \"component\": expected a type name");
            b.component = e["component"].get<std::string>();
            if (!b.component.empty() && !TypeRegistry::instance().find(b.component))
                throw FieldError(at + "binding \"component\": unknown component type '" + b.component + "'");
        }
        // Adds the index to the message, so a bad argument in the third binding starts with "[2]:
        // ". A reference that is resolved later reports its error outside this try.
        try {
            if (e.contains("target")) FieldCodec<Ref<GameObject>>::load(b.target, e["target"], ctx);
            if (e.contains("arg")) FieldCodec<Value>::load(b.arg, e["arg"], ctx);
        } catch (const FieldError& err) {
            throw FieldError(at + err.what());
        }
    }
}

}  // namespace engine
