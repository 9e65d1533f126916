#pragma once
// Per-phase hook lists: for each per-frame hook, the components that take part in its phase,
// in tree order (scene roots, then the persistent root; an object's components, then its
// children), as a walk of the whole tree finds them. Only components whose type overrides the
// hook are members (the mask is worked out from the type when the component is attached), so
// a phase costs what its members cost, not what the tree holds.
//
// The lists are rebuilt, in one walk, only after something that decides membership or order
// changed: an object made, moved, reordered, activated, deactivated or marked for destroy; a
// component attached, enabled, disabled, started or removed; a scene switch. Each such change
// calls HookLists::changed(). A phase gets a snapshot: members added during the phase wait for
// the next one, and members disabled or destroyed during it are skipped by the caller's check.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class GameObject;

enum class Hook : unsigned { FixedUpdate, Update, LateUpdate, PostRender, GUI, Count };

constexpr unsigned hookBit(Hook h) { return 1u << static_cast<unsigned>(h); }
constexpr unsigned kAllHooks = (1u << static_cast<unsigned>(Hook::Count)) - 1;

// The hooks T overrides. A hook that cannot be named from here (declared private, or
// overloaded) counts as overridden: a call for nothing is harmless, a skipped one is not.
template <class T> constexpr unsigned hookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Plain = void (Component::*)();
    unsigned m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Plain>; })
        m |= hookBit(Hook::FixedUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Plain>; }) m |= hookBit(Hook::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Plain>; })
        m |= hookBit(Hook::LateUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onPostRender), Plain>; })
        m |= hookBit(Hook::PostRender);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onGUI), Plain>; }) m |= hookBit(Hook::GUI);
    return m;
}

class HookLists {
public:
    using List = std::vector<Ref<Component>>;
    using Roots = std::function<std::vector<GameObject*>()>;

    explicit HookLists(Roots roots) : roots_(std::move(roots)) {}

    // The members of a phase as of now.
    std::shared_ptr<const List> members(Hook h);

    // Something that decides who takes part, or in which order, has changed.
    static void changed() { ++stamp_; }
    // Grows at every such change: equal stamps mean the same members in the same order.
    static unsigned long long stamp() { return stamp_; }

    // Walks made so far (for tests: an unchanged tree makes none).
    unsigned long long rebuilds() const { return rebuilds_; }

private:
    void rebuild();
    static void collect(GameObject& g, bool underDestroy, std::shared_ptr<List>* out);

    Roots roots_;
    std::shared_ptr<const List> lists_[static_cast<unsigned>(Hook::Count)];
    unsigned long long builtAt_ = 0;
    bool built_ = false;
    unsigned long long rebuilds_ = 0;
    static inline unsigned long long stamp_ = 0;
};

}  // namespace engine
