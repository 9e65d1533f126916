#include "engine/core/hook_lists.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

std::shared_ptr<const HookLists::List> HookLists::members(Hook h) {
    if (!built_ || builtAt_ != stamp_) rebuild();
    return lists_[static_cast<unsigned>(h)];
}

namespace {
constexpr unsigned kPhases = static_cast<unsigned>(Hook::Count);
constexpr unsigned kFramePhases = hookBit(Hook::FixedUpdate) | hookBit(Hook::Update) | hookBit(Hook::LateUpdate);
}  // namespace

// Drawing hooks reach every enabled component of an active object; the frame's own phases
// reach only started ones, and nothing at or under an object marked for destroy.
void HookLists::collect(GameObject& g, bool underDestroy, std::shared_ptr<List>* out) {
    if (!g.activeInHierarchy()) return;
    underDestroy = underDestroy || g.isDestroying();
    for (auto& c : g.components()) {
        unsigned hooks = c->hooks_;
        if (!hooks || !c->enabled() || c->isDestroying()) continue;
        for (unsigned i = 0; i < kPhases; ++i) {
            unsigned bit = 1u << i;
            if (!(hooks & bit)) continue;
            if ((bit & kFramePhases) && (underDestroy || !c->started_)) continue;
            out[i]->emplace_back(c.get());
        }
    }
    // Index access, as the tree walk does: the children list is read as it stands.
    for (size_t i = 0; i < g.children().size(); ++i) collect(*g.children()[i], underDestroy, out);
}

void HookLists::rebuild() {
    std::shared_ptr<List> fresh[kPhases];
    for (auto& l : fresh) l = std::make_shared<List>();
    for (GameObject* root : roots_()) collect(*root, false, fresh);
    for (unsigned i = 0; i < kPhases; ++i) lists_[i] = std::move(fresh[i]);
    builtAt_ = stamp_;
    built_ = true;
    ++rebuilds_;
}

}  // namespace engine
