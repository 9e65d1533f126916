#pragma once
// PanelFade: the screen fader on a full-screen black image. fadeOut fades from black to clear
// and hides its object; fadeIn(Cname) fades to black and then loads the scene Cname. Both
// fades follow the time scale, so they stand still while the game is paused. It keeps no
// guard against a second fade: the last scene name stored wins.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Image;
}

namespace game {

class PanelFade : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelFade";
    static void describe(engine::TypeBuilder<PanelFade>& t);

    engine::Ref<engine::Image> image;
    std::string cScene;

    void fadeOut();
    void fadeIn(std::string Cname);
    void OnUpdateTween(float value);
    void fadeOutover();
    void fadeInover();

private:
    void takeImage(float alpha);
};

}  // namespace game
