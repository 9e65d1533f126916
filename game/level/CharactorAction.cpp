#include "game/level/CharactorAction.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/collision2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/GameMain.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/GameData.hpp"

namespace game {

void CharactorAction::describe(engine::TypeBuilder<CharactorAction>& t) {
    // For the cycle watch: it walks its body and looks 1.2 ahead of its feet (wall ray) and 2
    // below the next cell (drop probe); 2 covers both on every side. Its speed and flags decide
    // its next step, and so does whether a turn is pending (not the routine's handle, which
    // changes with each turn).
    t.actor(2.0f)
        .watch(&CharactorAction::xspd)
        .watch(&CharactorAction::isDead)
        .watch(&CharactorAction::canMove)
        .watchValue([](const CharactorAction& c) { return c.findrop != CharactorAction::noRoutine; });
    t.field("xspd", &CharactorAction::xspd);
    t.field("isDead", &CharactorAction::isDead);
    t.field("canMove", &CharactorAction::canMove);
    t.field("fallLine", &CharactorAction::fallLine);
    t.field("zoomScale", &CharactorAction::zoomScale);
    t.field("startPos", &CharactorAction::startPos);
    t.routine("delay", &CharactorAction::delay);
}

void CharactorAction::start() {
    finger = engine::Ref(engine::GameObject::find("touchfinger"));
    body_ = engine::Ref(gameObject().getComponent<engine::Rigidbody2D>());
    xspd *= facing();
}

float CharactorAction::facing() const { return transform().localScale().x >= 0.0f ? 1.0f : -1.0f; }

float CharactorAction::verticalSpeed() const { return body_ ? body_->velocity().y : 0.0f; }

bool CharactorAction::wallAhead(glm::vec2 pos, float dir) {
    for (const auto& hit : engine::Physics2D::raycastAll(pos + glm::vec2(0.0f, 0.5f), {dir, 0.0f}, 1.2f)) {
        const std::string& n = hit.collider->gameObject().name();
        if (n != "hero" && n != "brain") return true;
    }
    return false;
}

bool CharactorAction::dropAhead(glm::vec2 pos, float dir) {
    for (engine::Collider2D* c : engine::Physics2D::overlapAreaAll(pos + glm::vec2(dir, 0.0f),
                                                                   pos + glm::vec2(0.85f * dir, -2.0f)))
        if (c->gameObject().name() != "hero") return false;
    return true;
}

void CharactorAction::fixedUpdate() {
    float vy = verticalSpeed();
    float dir = facing();
    glm::vec2 pos(transform().position());
    bool wall = wallAhead(pos, dir);
    if (std::fabs(vy) < 1.0f && canMove) {
        if (wall || dropAhead(pos, dir)) {
            if (findrop == noRoutine) findrop = startRoutine("delay", engine::Value("findDrop"));
            canMove = false;
        }
        transform().translate({xspd, 0.0f, 0.0f});
    }
    if (!isDead && transform().localPosition().y < fallLine) {
        isDead = true;
        MainScript* main = GameData::getInstance()->main.get();
        if (main && !MainScript::flags().isWin && !MainScript::flags().isFail) {
            MainScript::flags().isPaused = true;
            MainScript::flags().isFail = true;
            main->showMenu(2);
        }
    }
}

engine::Routine CharactorAction::delay(std::string type) {
    co_await engine::seconds(0.2);
    if (type == "findDrop") {
        canMove = true;
        if (std::fabs(verticalSpeed()) < 1.0f) turn();
        findrop = noRoutine;
    }
}

void CharactorAction::turn() {
    xspd = -xspd;
    glm::vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, 0.0f});
}

void CharactorAction::onMouseDown() {
    turn();
    if (GameMain* tutor = GameData::getInstance()->maing.get())
        tutor->touchZombie(&gameObject());
    else
        engine::log::warning("CharactorAction on " + where() + ": no tutorial component is registered");
}

void CharactorAction::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.get();
    if (!other || other->name() != "brain") return;
    engine::GameObject::destroy(other);
    if (MainScript* main = GameData::getInstance()->main.get()) main->gameWinUI();
    GameManager::getInstance()->playSfx("slurp");
}

// A disabled walker drops its pending turn, whether its object was deactivated (which ends
// the routine anyway) or only the component was switched off (which does not). Otherwise it
// would stand still for good once active again, or, re-enabled at a wall, turn a second time
// when the stale turn comes and face the wall again.
void CharactorAction::onDisable() {
    if (findrop == noRoutine) return;
    stopRoutine(findrop);
    findrop = noRoutine;
    canMove = true;
}

}  // namespace game
