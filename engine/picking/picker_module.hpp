#pragma once
// PickerModule: the last stage of the frame's press pipeline. After every module's pointer()
// (scripted input has landed, the interface has claimed the presses it took), afterPointer()
// sends each press nobody claimed to the world objects under it (WorldPicker), which get
// onMouseDown. It also gives the input module its object locator for scripted taps, and the
// interface's keyboard focus its world stops.
#include "engine/runtime/module.hpp"
#include "engine/ui/world_stops.hpp"

namespace engine {

class PickerModule : public Module, public WorldStops {
public:
    const char* moduleName() const override { return "picker"; }
    void afterPointer() override;

    std::optional<glm::vec2> stopPoint(const GameObject& obj) const override;
    void pressStop(GameObject& obj) override;
};

}  // namespace engine
