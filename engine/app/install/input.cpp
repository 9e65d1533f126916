// Registration and installation of the input module; the platform facilities it feeds
// (engine/platform) are set up here too, since they have no module of their own.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input_module.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/run_report.hpp"

namespace engine {

void registerInputTypes() {}

void installInputModule(Engine& e) {
    e.addModule(std::make_unique<InputModule>(e.config().headless));
    report::addSection("urls", [] { return nlohmann::json(Application::openedURLs()); });
}

}  // namespace engine
