/*
 * Checks the keys once a frame and acts on the MainScript of its own object, doing nothing when
 * there is none. Pausing and resuming share one key and are told apart by whether the menu is
 * showing. The pause keys are tested first, so an R pressed in the same frame is ignored.
 */
#include "game/level/LevelKeys.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/MainScript.hpp"
#include "game/ui/BackChain.hpp"

namespace game {

void LevelKeys::describe(engine::TypeBuilder<LevelKeys>& t) {
    t.passive();  // acts only on keys
}

void LevelKeys::update() {
    using engine::Input;
    using engine::KeyCode;
    MainScript* level = gameObject().getComponent<MainScript>();
    if (!level) return;

    if (Input::getKeyDown(KeyCode::P) || Input::getKeyDown(KeyCode::Pause)) {
        // resumeGame() clears isWin, so a finished level must not be resumed from here.
        if (MainScript::flags().isWin || MainScript::flags().isFail) return;
        engine::GameObject* menu = level->menu.get();
        if (menu && menu->activeInHierarchy())
            BackChain::pressButton("UICanvas/menu/btnResume");
        else
            BackChain::pressButton("UICanvas/btnPause");
    } else if (Input::getKeyDown(KeyCode::R)) {
        GameManager::getInstance()->playSfx("click");
        engine::Time::setTimeScale(1.0);
        level->gameReplay();
        MainScript::flags().isWin = false;
        MainScript::flags().isFail = false;
    }
}

}  // namespace game
