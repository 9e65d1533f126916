/*
 * Keeps the list of enlisted animators and walks it when animate() runs; add() and remove() may
 * change the list during that walk.
 */
#include "engine/anim/anim_module.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
AnimModule::AnimModule() = default;
AnimModule::~AnimModule() = default;
AnimModule* AnimModule::current() { return Runtime::running<AnimModule>(); }

void AnimModule::add(Animator& a) {
    // A second add keeps the animator's first place and stops it from advancing twice a frame.
    for (const auto& r : animators_)
        if (r.get() == &a) return;
    animators_.push_back(Ref<Animator>(&a));
}

void AnimModule::remove(Animator& a) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &a; });
}

void AnimModule::animate() {
    const Clock& c = Runtime::get().clock();
    // A copy: events may enable, disable or destroy animators while we walk.
    std::vector<Ref<Animator>> list = animators_;
    for (const auto& r : list) {
        Animator* a = r.get();
        // An event earlier in this walk may have destroyed or disabled this animator, so the
        // copied entry is checked again.
        if (!a || a->isDestroying() || !a->isActiveAndEnabled()) continue;
        a->advance(a->updateMode == AnimUpdateMode::Unscaled ? c.unscaledDeltaTime : c.deltaTime);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
