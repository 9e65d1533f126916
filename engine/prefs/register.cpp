// Installation of the preference store module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"

namespace engine {
void installPrefsModule(Engine&) {}
}  // namespace engine
