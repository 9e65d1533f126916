// Registration and installation of the animation module.
#include "engine/anim/anim_module.hpp"
#include "engine/anim/animator.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
void registerAnimTypes() { TypeRegistry::instance().add<Animator>(); }
void installAnimModule(Engine& e) { e.addModule(std::make_unique<AnimModule>()); }
}  // namespace engine
