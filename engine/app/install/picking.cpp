/*
 * Adds the world picker module and lends the input module a function that locates objects on
 * screen.
 */
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/input/input_module.hpp"
#include "engine/picking/picker_module.hpp"
#include "engine/picking/world_picker.hpp"

namespace engine {

void installPickerModule(Engine& e) {
    e.addModule(std::make_unique<PickerModule>());
    // Input must already be installed; otherwise the lookup gives null and no locator is set.
    if (auto* input = e.module<InputModule>()) input->setObjectLocator(&WorldPicker::screenPointOf);
}

}  // namespace engine
