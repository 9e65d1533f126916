#pragma once
// TouchBlock: a block the player can tap once. Type 0 crumbles (sound "pour", animator
// trigger "explode", gone 0.4 s later); type 1 explodes: it copies the scene's "explode"
// effect, sets off every block under its hierarchy's root within 1 unit (a chain, depth
// first, inside one broadcast) and pushes nearby 3D bodies; it stays, and its animator's
// "explode" trigger shows it blown. Type 2 is a fuse crate: a tap or a blast lights it (sound
// "fuse", animator trigger "lit", a FuseTimer on it) and fuse seconds later it goes off as
// type 1 does; lit, it takes no further tap or blast. The push reaches the 3D world
// only; the 2D blocks and zombies are moved by removing blocks, never by the push.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Animator;
}

namespace game {

class TouchBlock : public engine::Component {
public:
    static constexpr const char* kTypeName = "TouchBlock";
    static void describe(engine::TypeBuilder<TouchBlock>& t);

    int type = 0;  // 0 crumbling, 1 explosive, 2 fuse crate; anything else does nothing visible
    bool explodable = true;
    engine::Ref<engine::Animator> animator;
    bool cantouch = true;
    bool destoryed = false;
    float radius = 1.0f;
    float power = 1000.0f;
    float fuse = 1.5f;  // a fuse crate's seconds from lighting to its blast
    bool lit = false;

    void start() override;
    void onMouseDown() override;

    void explode(engine::GameObject* explosive);
    // The blast of a crate: the effect, the neighbours set off, the push, the sound.
    void goOff();

private:
    void destroyMe();
    void explosion();
};

}  // namespace game
