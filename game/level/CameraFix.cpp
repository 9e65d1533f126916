/*
 * Sets the camera's orthographic size on each late update so that narrow screens still show the
 * width of a 16:9 view. design_ is the size asked for and fitted_ the size last set here;
 * comparing the camera with fitted_ tells an outside change from its own.
 */
#include "game/level/CameraFix.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"

namespace game {

void CameraFix::describe(engine::TypeBuilder<CameraFix>& t) {
    t.passive();  // moves the view only
    t.field("startFollow", &CameraFix::startFollow);
    t.field("n", &CameraFix::n);
    t.field("levelWidth", &CameraFix::levelWidth);
    t.message("zoom", &CameraFix::zoom);
}

void CameraFix::start() {
    fixCharactor = engine::Ref(engine::GameObject::find("Player"));
    myCamera = engine::Ref(gameObject().getComponent<engine::Camera>());
}

namespace {
constexpr float kDesignAspect = 16.0f / 9.0f;
}

float CameraFix::fittedSize(float height, float aspect) {
    if (!(aspect > 0.0f) || aspect >= kDesignAspect) return height;
    // Keeps the visible width: a size of 5 at 4:3 becomes about 6.67, and both show about 17.8
    // units across.
    return height * kDesignAspect / aspect;
}

float CameraFix::fittedSize(float height, float aspect, float levelWidth) {
    const float wide = fittedSize(height, aspect);
    if (!(levelWidth > 0.0f) || !(aspect > 0.0f) || aspect >= 1.0f) return wide;
    // In portrait the view need not be wider than the level: size 5 at aspect 0.5 would grow to
    // 17.8, but a levelWidth of 12 caps it at 12.
    return std::min(wide, 0.5f * levelWidth / aspect);
}

void CameraFix::lateUpdate() {
    if (startFollow && fixCharactor) transform().setPosition(fixCharactor->transform().position());
    if (engine::Camera* cam = myCamera.get()) {
        const float aspect = static_cast<float>(cam->pixelWidth()) / static_cast<float>(std::max(1, cam->pixelHeight()));
        // Must come before fitted_ is overwritten, since designSize() compares against the old
        // value.
        design_ = designSize();
        fitted_ = fittedSize(design_, aspect, levelWidth);
        if (cam->orthographicSize() != fitted_) cam->setOrthographicSize(fitted_);
    }
}

// A size that is not the one set here came from the scene or other code: it is the new design.
float CameraFix::designSize() const {
    const float current = myCamera ? myCamera->orthographicSize() : design_;
    return current == fitted_ ? design_ : current;
}

void CameraFix::zoom() {
    if (!myCamera) return;
    myCamera->setOrthographicSize(designSize() == 5.0f ? 10.0f : 5.0f);
    // Matches no real size, so the zoomed size counts as the new design. Without it, design 5
    // fitted to 10 at aspect 8:9 would hide a zoom to 10.
    fitted_ = -1.0f;
}

}  // namespace game
