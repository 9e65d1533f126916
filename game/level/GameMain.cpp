#include "game/level/GameMain.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/state/GameData.hpp"

namespace game {

void GameMain::describe(engine::TypeBuilder<GameMain>& t) {
    t.passive();  // the tutorial finger follows taps only
    t.field("finger", &GameMain::finger);
    t.message("hideFinger", &GameMain::hideFinger);
    t.message("touchZombie", &GameMain::touchZombie);
}

static const std::string& sceneName() { return engine::Engine::instance().scenes().activeSceneName(); }

void GameMain::start() {
    GameData* data = GameData::getInstance();
    data->resetData();
    data->maing = engine::Ref(this);
    initView();
}

void GameMain::initView() {
    finger = engine::Ref(engine::GameObject::find("finger"));
    if (!finger || sceneName() != "level1") return;
    // The first block the player should tap in the first level.
    if (engine::GameObject* target = engine::GameObject::find("orangerRect"))
        finger->transform().setPosition(target->transform().position());
}

void GameMain::hideFinger(bool ishidden) {
    engine::GameObject* f = finger.get();
    if (!f) return;
    // The finger's drawing may sit on the object itself or on its parts.
    for (auto* r : f->getComponentsInChildren<engine::SpriteRenderer>(true)) r->setEnabled(!ishidden);
}

void GameMain::touchZombie(engine::GameObject* zombie) {
    if (!zombie || sceneName() != "level2") return;
    hideFinger(zombie->transform().localScale().x > 0.0f);
}

}  // namespace game
