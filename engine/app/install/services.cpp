// Installation of the platform services module, and the run report's "ads" section: every ad
// the scripted ad network made (headless runs), null with another network.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/runtime/run_report.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/services/services_module.hpp"

namespace engine {
void installServicesModule(Engine& e) {
    e.addModule(e.config().headless ? ServicesModule::createScripted() : ServicesModule::createDesktop());
    report::addSection("ads", [] {
        ServicesModule* s = ServicesModule::current();
        auto* scripted = s ? s->adsAs<ScriptedAdNetwork>() : nullptr;
        return scripted ? scripted->reportJson() : nlohmann::json();
    });
}
}  // namespace engine
