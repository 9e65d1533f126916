#pragma once
// PickerModule: the last stage of the frame's press pipeline. After every module's pointer()
// (scripted input has landed, the interface has claimed the presses it took), afterPointer()
// sends each press nobody claimed to the world objects under it (WorldPicker), which get
// onMouseDown. It also gives the input module its object locator for scripted taps.
#include "engine/app/module.hpp"

namespace engine {

class PickerModule : public Module {
public:
    const char* moduleName() const override { return "picker"; }
    void afterPointer() override;
};

}  // namespace engine
