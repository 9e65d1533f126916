#include "game/shop/ShopPanel.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/audio/GameManager.hpp"

namespace game {

void ShopPanel::describe(engine::TypeBuilder<ShopPanel>& t) { t.message("back", &ShopPanel::back); }

void ShopPanel::back() {
    GameManager::getInstance()->playSfx("click");
    auto& scenes = engine::Engine::instance().scenes();
    if (scenes.activeSceneName() == "Shop")
        scenes.loadScene("MainMenu");
    else
        gameObject().setActive(false);
}

}  // namespace game
