/*
 * Passes a button press on to the renderer's fullscreen switch, and hides the button at start
 * where the browser page does not allow fullscreen.
 */
#include "game/ui/FullscreenButton.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/browser.hpp"
#include "engine/render/renderer.hpp"

namespace game {

void FullscreenButton::describe(engine::TypeBuilder<FullscreenButton>& t) {
    t.passive();  // switches the window or page only, when pressed
    t.message("toggle", &FullscreenButton::toggle);
}

void FullscreenButton::start() {
    // Outside a browser the first test already fails, so the button stays.
    if (engine::browser::inBrowser() && !engine::browser::fullscreenAllowed()) gameObject().setActive(false);
}

void FullscreenButton::toggle() {
    if (engine::Renderer* r = engine::Renderer::get()) r->toggleFullscreen();
}

}  // namespace game
