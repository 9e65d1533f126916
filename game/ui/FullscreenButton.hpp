#pragma once
// FullscreenButton: on a button of the title and the pause menu, switches the whole screen on
// and off, as F11 and Alt+Enter do. In a page that may not go fullscreen (some phones' browsers
// do not offer it) the button takes itself away before it is first drawn.
#include "engine/core/component.hpp"

namespace game {

class FullscreenButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "FullscreenButton";
    static void describe(engine::TypeBuilder<FullscreenButton>& t);

    void start() override;
    // Bound to the button's click.
    void toggle();
};

}  // namespace game
