/*
 * Each fade sets the image's starting alpha, then runs a value tween on its own object; the tween
 * feeds OnUpdateTween and reports its end to fadeOutover or fadeInover. The tween finds these
 * methods by the message names registered in describe, so a renamed one must change there and in
 * the tween call. The scene name waits in cScene until the fade to black is done.
 */
#include "game/ui/PanelFade.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"

namespace game {

void PanelFade::describe(engine::TypeBuilder<PanelFade>& t) {
    t.field("cScene", &PanelFade::cScene);
    t.message("fadeOut", &PanelFade::fadeOut);
    t.message("fadeIn", &PanelFade::fadeIn);
    t.message("OnUpdateTween", &PanelFade::OnUpdateTween);
    t.message("fadeOutover", &PanelFade::fadeOutover);
    t.message("fadeInover", &PanelFade::fadeInover);
}

void PanelFade::takeImage(float alpha) {
    // Without an Image the reference stays empty, yet the tween still runs and its end still hides
    // the object or loads the scene.
    image = engine::Ref(gameObject().getComponent<engine::Image>());
    if (engine::Image* img = image.get()) img->color = engine::Color(0, 0, 0, alpha);
}

void PanelFade::fadeOut() {
    takeImage(1.0f);
    engine::tween::valueTo(&gameObject(),
                           {{"from", 1.0}, {"to", 0.0}, {"onupdate", "OnUpdateTween"}, {"oncomplete", "fadeOutover"}});
}

void PanelFade::fadeIn(std::string Cname) {
    cScene = std::move(Cname);
    takeImage(0.0f);
    engine::tween::valueTo(&gameObject(),
                           {{"from", 0.0}, {"to", 1.0}, {"onupdate", "OnUpdateTween"}, {"oncomplete", "fadeInover"}});
}

void PanelFade::OnUpdateTween(float value) {
    if (engine::Image* img = image.get()) img->color = engine::Color(0, 0, 0, value);
}

void PanelFade::fadeOutover() {
    gameObject().setActive(false);
    engine::Time::setTimeScale(1.0);
}

void PanelFade::fadeInover() {
    // No scene name: the screen stays black.
    if (cScene.empty()) return;
    // The time scale is global, so it goes back to 1 before the next scene is asked for.
    engine::Time::setTimeScale(1.0);
    engine::Engine::instance().scenes().loadScene(cScene);
}

}  // namespace game
