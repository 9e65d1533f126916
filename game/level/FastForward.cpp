/*
 * Holds a chosen speed of 1, 2 or 4, which next() steps on a click or the F key, and keeps the
 * label in step with it. Each update() passes the engine the result of runningSpeed(), so a pause,
 * win or fail takes effect on the next frame while the choice itself stays untouched.
 */
#include "game/level/FastForward.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/MainScript.hpp"

namespace game {

void FastForward::describe(engine::TypeBuilder<FastForward>& t) {
    t.passive();  // how many frames run for each one drawn: the frames themselves are the same
    t.field("label", &FastForward::label);
    t.field("speed", &FastForward::speed);
    t.message("OnClick", &FastForward::OnClick);
}

void FastForward::start() { showLabel(); }

void FastForward::OnClick(engine::GameObject*) {
    GameManager::getInstance()->playSfx("click");
    next();
}

void FastForward::next() {
    // Values other than 1 and 2 fall through to 1, so a speed of 3 set through the field joins the
    // cycle at the next press.
    speed = speed == 1 ? 2 : speed == 2 ? 4 : 1;
    showLabel();
}

int FastForward::runningSpeed() const {
    const bool playing = !MainScript::flags().isPaused && !MainScript::flags().isWin && !MainScript::flags().isFail &&
                         engine::Time::timeScale() > 0.0;
    return playing ? speed : 1;
}

void FastForward::update() {
    // F also works while paused: the label changes at once, but the engine stays at 1 until play
    // resumes.
    if (engine::Input::getKeyDown(engine::KeyCode::F) && !MainScript::flags().isWin && !MainScript::flags().isFail) next();
    engine::Engine::instance().setFastForward(runningSpeed());
}

void FastForward::onDisable() {
    // Whatever comes next (a menu scene, the editor) runs at its own pace.
    if (engine::Engine::exists()) engine::Engine::instance().setFastForward(1);
}

void FastForward::showLabel() {
    if (engine::Text* t = label.get()) {
        const std::string text = "x" + std::to_string(speed);
        if (t->text != text) t->setText(text);
    }
}

}  // namespace game
