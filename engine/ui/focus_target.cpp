/*
 * Keeps one process-wide list of raw pointers to enabled components, which enabling extends and
 * both disabling and destroying shorten.
 */
#include "engine/ui/focus_target.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"

namespace engine {

namespace {
std::vector<FocusTarget*>& targets() {
    static std::vector<FocusTarget*> list;
    return list;
}
void drop(FocusTarget* t) {
    auto& list = targets();
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}
}  // namespace

void FocusTarget::describe(TypeBuilder<FocusTarget>& t) {
    t.passive();  // marks a keyboard focus stop only
}

const std::vector<FocusTarget*>& FocusTarget::enabledTargets() { return targets(); }

void FocusTarget::onEnable() {
    // Dropping first prevents duplicates: a component enabled again is listed once, at the end.
    drop(this);
    targets().push_back(this);
}
void FocusTarget::onDisable() { drop(this); }
void FocusTarget::onDestroy() { drop(this); }

}  // namespace engine
