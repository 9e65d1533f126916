/*
 * Attaches components by C++ type and finds them again with dynamic_cast, so asking for a base
 * class also finds derived components. The subtree, ancestor and whole-scene searches repeat the
 * per-object ones, and the returned pointers stay owned by their objects.
 */
#pragma once
// Template members of GameObject; included at the end of game_object.hpp.
#include <typeinfo>

#include "engine/core/hook_lists.hpp"

namespace engine {

const TypeInfo* typeInfoFor(const std::type_info& t);  // registry lookup without the header

template <class T, class... A>
T* GameObject::addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // Taken before the move, which leaves c empty.
    T* raw = c.get();
    attach(std::move(c), typeInfoFor(typeid(T)), hookMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    // The transform is held apart from components_, so only a request for Transform or a type
    // derived from it looks there; a failed cast falls through to the list.
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
    }
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree; otherwise its own components come
    // before its children's, depth first.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->visit([&](GameObject& g) {
        // Returning false makes visit() skip the descendants too.
        if (!includeInactive && !g.activeInHierarchy()) return false;
        for (auto* t : g.getComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at this object itself, and inactive ancestors count as well.
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
}

std::vector<GameObject*> allRootObjects();  // loaded scene roots, then the persistent root

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    // A match in the loaded scene wins over one under the persistent root.
    for (GameObject* root : allRootObjects())
        if (auto* t = root->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}


}  // namespace engine
