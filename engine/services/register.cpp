// Installation of the platform services module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/services/services_module.hpp"

namespace engine {
void installServicesModule(Engine& e) {
    e.addModule(e.config().headless ? ServicesModule::createScripted() : ServicesModule::createDesktop());
}
}  // namespace engine
