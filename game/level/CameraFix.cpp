#include "game/level/CameraFix.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"

namespace game {

void CameraFix::describe(engine::TypeBuilder<CameraFix>& t) {
    t.field("startFollow", &CameraFix::startFollow);
    t.field("n", &CameraFix::n);
    t.message("zoom", &CameraFix::zoom);
}

void CameraFix::start() {
    fixCharactor = engine::Ref(engine::GameObject::find("Player"));
    myCamera = engine::Ref(gameObject().getComponent<engine::Camera>());
}

void CameraFix::lateUpdate() {
    if (startFollow && fixCharactor) transform().setPosition(fixCharactor->transform().position());
}

void CameraFix::zoom() {
    if (!myCamera) return;
    myCamera->setOrthographicSize(myCamera->orthographicSize() == 5.0f ? 10.0f : 5.0f);
}

}  // namespace game
