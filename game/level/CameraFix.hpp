#pragma once
// CameraFix: on the camera object; after all updates of each frame it puts the camera on the
// object "Player" (all three coordinates), and zoom() switches the view between orthographic
// sizes 5 and 10. Nothing here eases or clamps the follow.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
}

namespace game {

class CameraFix : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraFix";
    static void describe(engine::TypeBuilder<CameraFix>& t);

    engine::Ref<engine::GameObject> fixCharactor;
    engine::Ref<engine::Camera> myCamera;
    bool startFollow = true;
    int n = 0;  // declared for the scenes; nothing reads it

    void start() override;
    void lateUpdate() override;

    void zoom();
};

}  // namespace game
