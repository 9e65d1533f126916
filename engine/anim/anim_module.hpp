#pragma once
// AnimModule: advances every enabled Animator once a frame, in the order they were enabled,
// with scaled or unscaled frame time as each asks. Animators enlist themselves; the module
// never owns them.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class Animator;

class AnimModule : public Module {
public:
    AnimModule();
    ~AnimModule() override;
    // The module of the running engine, or none.
    static AnimModule* current();

    const char* moduleName() const override { return "anim"; }
    void animate() override;

    void add(Animator& a);
    void remove(Animator& a);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
