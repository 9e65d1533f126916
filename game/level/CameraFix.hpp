#pragma once
// CameraFix: on the camera object; after all updates of each frame it puts the camera on the
// object "Player" (all three coordinates), and zoom() switches the view between orthographic
// sizes 5 and 10. Nothing here eases or clamps the follow. On a screen narrower than 16:9 it
// raises the orthographic size so the view stays as wide as a 16:9 view of that size: levels
// are laid out for that width. On a screen taller than wide (a phone held upright) a level
// that says how wide it is (levelWidth, set by the level loader) is shown just that wide, so
// its blocks are as large as the screen's width allows.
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
    // World units across the level, its room at the sides included; 0: not known.
    float levelWidth = 0.0f;

    void start() override;
    void lateUpdate() override;

    void zoom();

    // The orthographic size that shows a 16:9 view of size `height` whole on a screen of
    // this aspect (width / height).
    static float fittedSize(float height, float aspect);
    // The same, taking the level's own width where the screen is taller than wide.
    static float fittedSize(float height, float aspect, float levelWidth);

private:
    // The size the scene or zoom() asked for, and the one this component last set for it.
    float designSize() const;
    float design_ = 5.0f;
    float fitted_ = -1.0f;
};

}  // namespace game
