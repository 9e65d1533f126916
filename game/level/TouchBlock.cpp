/*
 * Turns taps and blasts on a block into its reaction. onMouseDown and explode both lead to
 * destroyMe, which picks the reaction by type. A blast runs through goOff, whose broadcast calls
 * explode on the other blocks under the same root, so one tap can set off a row of crates.
 * destoryed stops a blown or lit crate from answering further broadcasts, while cantouch blocks a
 * second tap.
 */
#include "game/level/TouchBlock.hpp"

#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/physics3d.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/FuseTimer.hpp"
#include "game/level/GameMain.hpp"
#include "game/state/GameData.hpp"

namespace game {

void TouchBlock::describe(engine::TypeBuilder<TouchBlock>& t) {
    t.passive();  // a crumble or blast starts only at a tap
    t.field("type", &TouchBlock::type);
    t.field("explodable", &TouchBlock::explodable);
    t.field("cantouch", &TouchBlock::cantouch);
    t.field("destoryed", &TouchBlock::destoryed);
    t.field("radius", &TouchBlock::radius);
    t.field("power", &TouchBlock::power);
    t.field("fuse", &TouchBlock::fuse);
    t.field("lit", &TouchBlock::lit);
    t.message("explode", &TouchBlock::explode);
}

void TouchBlock::start() { animator = engine::Ref(gameObject().getComponent<engine::Animator>()); }

// The tutorial's finger is told after the reaction has begun; the object still exists then, since
// a crumbling block is destroyed with a delay.
void TouchBlock::onMouseDown() {
    if (!cantouch) return;
    destroyMe();
    if (GameMain* tutor = GameData::getInstance()->maing.get())
        tutor->gameObject().sendMessage("hideFinger", true, engine::Receiver::Required);
    else
        engine::log::error("TouchBlock on '" + name() + "': no tutorial component is registered for \"hideFinger\"");
    cantouch = false;
}

void TouchBlock::explode(engine::GameObject* explosive) {
    if (!explosive || explosive == &gameObject()) return;
    float d = glm::distance(explosive->transform().position(), transform().position());
    // The distance runs between the two origins and must be below 1: a crate 0.9 away reacts, one
    // exactly 1.0 away does not.
    if (d < 1.0f && !destoryed && explodable) destroyMe();
}

void TouchBlock::destroyMe() {
    if (type == 0) {
        GameManager::getInstance()->playSfx("pour");
        if (animator) animator->setTrigger("explode");
        engine::GameObject::destroy(&gameObject(), 0.4);
    } else if (type == 1) {
        goOff();
    } else if (type == 2) {
        // Keeps a crate that already burns from getting a second FuseTimer.
        if (lit) return;
        lit = true;
        // Lit, it takes no more blasts: its own goes off when the fuse has burnt.
        destoryed = true;
        if (animator) animator->setTrigger("lit");
        GameManager::getInstance()->playSfx("fuse");
        if (auto* timer = gameObject().addComponent<FuseTimer>()) timer->fuse = fuse;
    }
}

void TouchBlock::goOff() {
    if (engine::GameObject* effect = engine::GameObject::find("explode")) {
        engine::GameObject* copy = engine::GameObject::instantiate(*effect, transform().position(), glm::quat(1, 0, 0, 0));
        engine::GameObject::destroy(copy, 0.8);
    }
    // Set before the broadcast: a neighbour that goes off sends explode back here, and without the
    // flag two crates would set each other off without end.
    destoryed = true;
    // The crate stays where it was; its animator shows it charred so the blast reads.
    if (animator) animator->setTrigger("explode");
    // Neighbours react inside this broadcast, so a chain runs depth first before the push.
    engine::GameObject& root = transform().root()->gameObject();
    root.broadcastMessage("explode", engine::Value(&gameObject()), engine::Receiver::Optional);
    explosion();
    GameManager::getInstance()->playSfx("explosion");
}

// Unlike the broadcast, this finds its targets by collider, out to radius, and skips the crate
// itself and objects without a Rigidbody.
void TouchBlock::explosion() {
    glm::vec3 p = transform().position();
    for (engine::Collider* c : engine::Physics3D::overlapSphere(p, radius)) {
        if (&c->gameObject() == &gameObject()) continue;
        if (auto* body = c->gameObject().getComponent<engine::Rigidbody>())
            body->addExplosionForce(power, p, radius, 0.0f, engine::ForceMode::Force);
    }
}

}  // namespace game
