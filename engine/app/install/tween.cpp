// Registration and installation of the tween module. It describes no component types.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/tween/tween_module.hpp"

namespace engine {
void registerTweenTypes() {}

void installTweenModule(Engine& e) {
    if (!e.module<tween::TweenModule>()) e.addModule(std::make_unique<tween::TweenModule>());
}
}  // namespace engine
