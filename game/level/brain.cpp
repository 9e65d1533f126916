#include "game/level/brain.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/tween/tweens.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/GameData.hpp"

namespace game {

void brain::describe(engine::TypeBuilder<brain>& t) {
    // For the cycle watch: its pulse is no mere picture: it scales the brain's own collider, so
    // it can decide when a zombie touches it (a running sequence on its object, which the watch
    // counts as the brain's state).
    t.actor(0.0f).watch(&brain::isDead);
    t.field("isDead", &brain::isDead);
    t.field("fallLine", &brain::fallLine);
    t.message("playShrink", &brain::playShrink);
    t.message("replay", &brain::replay);
}

void brain::start() { playShrink(); }

void brain::playShrink() {
    engine::GameObject* self = &gameObject();
    mySequence = engine::tween::Sequence();
    mySequence.append(engine::tween::scale(self, {2.0f, 1.9f, 1.0f}, 0.15));
    mySequence.append(engine::tween::scale(self, {1.8f, 1.8f, 0.8f}, 0.17).onComplete("replay"));
    mySequence.play();
}

void brain::replay() {
    if (MainScript::flags().isWin) return;
    mySequence.stop(false);
    playShrink();
}

void brain::update() {
    if (isDead || transform().localPosition().y >= fallLine) return;
    isDead = true;
    if (!MainScript::flags().isWin && !MainScript::flags().isFail) {
        MainScript::flags().isPaused = true;
        MainScript::flags().isFail = true;
        if (MainScript* main = GameData::getInstance()->main.get()) main->showMenu(2);
    }
    mySequence.stop(false);
}

}  // namespace game
