#pragma once
// PickerModule: the World stage of the frame's press pipeline. Once presses have landed and
// the overlay and the interface have claimed theirs, it sends each press nobody claimed to
// the world objects under it (WorldPicker), which get onMouseDown. It also gives the input module its object locator for scripted taps, and the
// interface's keyboard focus its world stops.
#include "engine/runtime/module.hpp"
#include "engine/ui/world_stops.hpp"

namespace engine {

class PickerModule : public Module, public WorldStops {
public:
    const char* moduleName() const override { return "picker"; }
    void presses(PressStage stage) override;

    std::optional<glm::vec2> stopPoint(const GameObject& obj) const override;
    void pressStop(GameObject& obj) override;
};

}  // namespace engine
