#include "game/ui/BackChain.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/GameData.hpp"

namespace game::BackChain {

bool pressButton(const std::string& pathOrName) {
    engine::GameObject* g = engine::GameObject::find(pathOrName);
    engine::Button* b = g ? g->getComponent<engine::Button>() : nullptr;
    if (!b || !b->isInteractable()) return false;
    b->click();
    return true;
}

namespace {

// The level's own menu buttons; PanelMenu names them when it shows a menu type.
void stepBackInLevel(MainScript& level) {
    engine::GameObject* menu = level.menu.get();
    const bool menuUp = menu && menu->activeInHierarchy();
    if (MainScript::flags().isWin) {
        pressButton("UICanvas/scorePanel/panelboard/btnLevel");
    } else if (menuUp && MainScript::flags().isFail) {
        pressButton("UICanvas/menu/btnLevel");
    } else if (menuUp) {
        pressButton("UICanvas/menu/btnResume");
    } else if (!MainScript::flags().isFail) {
        pressButton("UICanvas/btnPause");
    }
    // A fall whose fail menu is not up yet: nothing to step back to.
}

void loadWithoutEffects(const char* scene) {
    GameManager::getInstance()->stopAllSFX();
    engine::Engine::instance().scenes().loadScene(scene);
}

}  // namespace

void stepBack() {
    auto& scenes = engine::Engine::instance().scenes();
    const std::string scene = scenes.activeSceneName();
    engine::log::info(scene);

    if (MainScript* level = GameData::getInstance()->main.get()) {
        stepBackInLevel(*level);
        return;
    }

    engine::Time::setTimeScale(1.0);
    if (scene == "Game") {
        loadWithoutEffects("LevelMenu");
    } else if (scene == "LevelMenu" && engine::GameObject::find("myLevels")) {
        pressButton("btnMyLevelsClose");  // the open "My levels" panel closes first
    } else if (scene == "LevelMenu" || scene == "helpMenu" || scene == "Shop" || scene == "MoreGames" ||
               scene == "demo" || scene == "sandbox") {
        loadWithoutEffects("MainMenu");
    } else if (scene == "Editor") {
        // The editor closes its open list or question first, and asks before unsaved work goes.
        if (engine::GameObject* main = engine::GameObject::find("Main"))
            main->sendMessage("back", {}, engine::Receiver::Required);
    } else if (scene == "MainMenu") {
        // An open exit dialog closes as its No button does; the open shop panel returns to
        // the title through its own return button.
        if (engine::GameObject::find("exitMask") && pressButton("btnExitNo")) return;
        if (engine::GameObject::find("panelShop") && pressButton("buttonReturn")) return;
        if (engine::GameObject* fade = engine::GameObject::find("PanelFade"))
            fade->sendMessage("exit", {}, engine::Receiver::Required);
    }
}

}  // namespace game::BackChain
