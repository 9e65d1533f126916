#pragma once
// BackdropFit: on a backdrop sprite that rides with the camera (a camera child centred in
// its view). It keeps the sprite covering the whole view at any screen shape and zoom,
// scaling it up evenly from the scale the scene gave it (bgui's, say) when the view is
// taller or wider than that covers; it never scales below that. Work is done only when the
// view's size changes.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace game {

class BackdropFit : public engine::Component {
public:
    static constexpr const char* kTypeName = "BackdropFit";
    static void describe(engine::TypeBuilder<BackdropFit>& t);

    void lateUpdate() override;

private:
    bool haveBase_ = false;
    glm::vec3 base_{1.0f};
    glm::vec2 view_{0.0f};  // the view this was last fitted to, world units
};

}  // namespace game
