#pragma once
// cloud: a backdrop cloud under the camera that drifts towards local -x every physics step
// (faster for larger clouds) and reappears on the right once it has left the view on the
// left. The bounds are taken once at the start, from the camera and the screen size then.
#include "engine/core/component.hpp"

namespace game {

class cloud : public engine::Component {
public:
    static constexpr const char* kTypeName = "cloud";
    static void describe(engine::TypeBuilder<cloud>& t);

    float boundl = 0.0f;
    float boundr = 0.0f;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
