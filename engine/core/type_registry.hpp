#pragma once
// TypeRegistry: one description per component type, written once in its describe() function:
// fields (scene files, copies, run reports), operations callable by name with at most one
// Value argument (messages, bindings, tween callbacks, invoke), routines by name, and how the
// cycle watch (engine/app/cycle_watch) is to see the type's components.
// Registration is explicit: each subsystem has a register function that main code calls.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/routine.hpp"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&, SaveContext&)> save;
    // Throws FieldError with a message naming what was expected.
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&, const Value&)> start;
};

// How the cycle watch sees a type's components, as the type's describe() tells it. A type that
// says nothing is unknown: a scene that holds one is never declared settled.
enum class WatchRole : unsigned char {
    Unknown,  // may act in ways the watch cannot see
    Passive,  // whatever it runs, it changes no body, no actor and nothing that decides a run
    Actor,    // acts on the body of its object; its watched state is part of that body's state
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
    std::function<bool(const Component&)> isInstance;    // dynamic type test
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    unsigned hooks = kAllHooks;  // the per-frame hooks the type overrides
    // For the cycle watch; not inherited (a derived type tells its own).
    WatchRole watchRole = WatchRole::Unknown;
    float watchReach = 0.0f;  // an actor's: how far beyond its colliders it looks or reaches
    // An actor's state that decides what it does next, appended as bytes.
    std::vector<std::function<void(const Component&, std::string&)>> watchState;

    // Searches this type and its bases.
    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
    const RoutineInfo* routine(const std::string& n) const;
    bool derivesFrom(const TypeInfo& other) const;
};

namespace detail {
template <class M> struct MemberFnTraits;
template <class C, class R> struct MemberFnTraits<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 0;
    using Arg = void;
};
template <class C, class R, class A> struct MemberFnTraits<R (C::*)(A)> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 1;
    using Arg = std::remove_cvref_t<A>;
};

template <class A> A valueAs(const Value& v) {
    if constexpr (std::is_pointer_v<A>) {
        using Pointee = std::remove_pointer_t<A>;
        if constexpr (std::is_same_v<Pointee, GameObject>) {
            return v.asObject();
        } else {
            GameObject* g = v.asObject();
            return g ? g->template getComponent<Pointee>() : nullptr;
        }
    } else {
        return v.as<A>();
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            name,
            [member](const Component& c, SaveContext& ctx) {
                return FieldCodec<F>::save(static_cast<const T&>(c).*member, ctx);
            },
            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                FieldCodec<F>::load(static_cast<T&>(c).*member, j, ctx);
            }});
        return *this;
    }
    // A field T has from one of its bases (a block of fields several types share).
    template <class F, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    TypeBuilder& field(const std::string& name, F B::*member) {
        return field(name, static_cast<F T::*>(member));
    }

    // A field backed by accessor functions (for state that must react when set).
    template <class F>
    TypeBuilder& property(const std::string& name, F (T::*getter)() const, void (T::*setter)(F)) {
        info_.fields.push_back(FieldInfo{
            name,
            [getter](const Component& c, SaveContext& ctx) {
                return FieldCodec<std::remove_cvref_t<F>>::save((static_cast<const T&>(c).*getter)(), ctx);
            },
            [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                std::remove_cvref_t<F> v{};
                FieldCodec<std::remove_cvref_t<F>>::load(v, j, ctx);
                (static_cast<T&>(c).*setter)(v);
            }});
        return *this;
    }

    // For the cycle watch: whatever a component of this type runs, it changes no body, no actor
    // and nothing that decides a run (it draws, shows, counts or waits for a tap). Say why
    // beside the call.
    TypeBuilder& passive() {
        info_.watchRole = WatchRole::Passive;
        return *this;
    }
    // For the cycle watch: a component of this type acts on the body of its object, looking or
    // reaching up to reach beyond its colliders; what it decides by is given with watch(). Its
    // enabled flag, routines and calls are watched without being named.
    TypeBuilder& actor(float reach) {
        info_.watchRole = WatchRole::Actor;
        info_.watchReach = reach;
        return *this;
    }
    // A member that is part of an actor's state.
    template <class F>
    TypeBuilder& watch(F T::*member) {
        return watchValue([member](const T& c) { return c.*member; });
    }
    // Part of an actor's state worked out from it (whether a handle is set rather than the
    // handle itself, which changes with every routine started).
    template <class Fn>
    TypeBuilder& watchValue(Fn fn) {
        using R = std::remove_cvref_t<decltype(fn(std::declval<const T&>()))>;
        static_assert(std::is_trivially_copyable_v<R>, "watched state is compared as bytes");
        info_.watchState.push_back([fn](const Component& c, std::string& out) {
            const R v = fn(static_cast<const T&>(c));
            out.append(reinterpret_cast<const char*>(&v), sizeof(R));
        });
        return *this;
    }

    // An operation callable by name: void f() or void f(A) for A convertible from Value
    // (bool, int, float, double, std::string, vectors, Color, Value, GameObject*, Component*).
    template <class M>
    TypeBuilder& message(const std::string& name, M method) {
        using Tr = detail::MemberFnTraits<M>;
        info_.operations.push_back(OperationInfo{name, [method](Component& c, const Value& v) {
                                                     auto& self = static_cast<T&>(c);
                                                     if constexpr (Tr::arity == 0) {
                                                         (void)v;
                                                         (self.*method)();
                                                     } else {
                                                         (self.*method)(detail::valueAs<typename Tr::Arg>(v));
                                                     }
                                                 }});
        return *this;
    }

    // A routine startable by name: Routine f() or Routine f(A), A taken by value.
    template <class M>
    TypeBuilder& routine(const std::string& name, M method) {
        using Tr = detail::MemberFnTraits<M>;
        static_assert(std::is_same_v<typename Tr::Result, Routine>, "a routine returns engine::Routine");
        info_.routines.push_back(RoutineInfo{name, [method](Component& c, const Value& v) -> Routine {
                                                 auto& self = static_cast<T&>(c);
                                                 if constexpr (Tr::arity == 0) {
                                                     (void)v;
                                                     return (self.*method)();
                                                 } else {
                                                     return (self.*method)(detail::valueAs<typename Tr::Arg>(v));
                                                 }
                                             }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Each engine has a registry of its own (kept with its CoreContext), filled by the register
// functions after the engine is made; instance() is the running engine's.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T under the name it gives itself (static constexpr const char* kTypeName), with
    // Base as its described base (fields and operations are inherited). T must have
    // static void describe(TypeBuilder<T>&).
    template <class T, class Base = Component>
        requires requires { T::kTypeName; }
    void add() {
        add<T, Base>(T::kTypeName);
    }

    // Registers T under an explicit name (a type defined for one test, for instance).
    template <class T, class Base = Component>
    void add(const std::string& name) {
        if (find(name)) return;  // registering twice is harmless
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        if constexpr (!std::is_same_v<Base, Component>) info->base = &of<Base>();
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info->hooks = hookMaskOf<T>();
        TypeBuilder<T> builder(*info);
        T::describe(builder);
        TypeInfo* raw = info.get();
        byName_[name] = std::move(info);
        byType_[typeid(T).name()] = raw;
    }

    const TypeInfo* find(const std::string& name) const;
    template <class T> const TypeInfo& of() const {
        auto it = byType_.find(typeid(T).name());
        if (it == byType_.end())
            throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
        return *it->second;
    }
    template <class T> const TypeInfo* tryOf() const {
        auto it = byType_.find(typeid(T).name());
        return it == byType_.end() ? nullptr : it->second;
    }
    const TypeInfo* findByType(const std::type_info& t) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::string, TypeInfo*> byType_;
};

// Registers the engine's own component types. Safe to call more than once.
void registerEngineTypes();
// Registers the object model's own types (Transform); registerEngineTypes() calls it.
void registerCoreTypes();

}  // namespace engine
