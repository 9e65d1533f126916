#pragma once
// CharactorAction: the walker on each zombie ("hero"). Every physics step it looks for a wall
// ahead (a ray at hip height) and for ground ahead (a thin strip just in front of its feet);
// at either it walks one more step, stands for 0.2 s and turns. A tap turns it at once. It
// reports the win when it touches the object "brain" and the fail when it falls below local
// y fallLine (-15; a tall level's loader sets it lower). Gravity, pushes and falls are left to its Rigidbody2D; it only moves itself while
// its vertical speed is below 1.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharactorAction : public engine::Component {
public:
    static constexpr const char* kTypeName = "CharactorAction";
    static void describe(engine::TypeBuilder<CharactorAction>& t);

    static constexpr int noRoutine = -1;

    float xspd = 0.03f;  // units per physics step, signed along local +x
    bool isDead = false;
    bool canMove = true;
    float fallLine = -15.0f;  // local y below which the zombie has fallen out of the level
    int findrop = noRoutine;  // handle of the pending turn routine

    // Declared for the scenes; nothing reads them.
    engine::Ref<engine::GameObject> finger;
    float zoomScale = 1.0f;
    engine::Ref<engine::Transform> hero;
    glm::vec3 startPos{0.0f};

    void start() override;
    void fixedUpdate() override;
    void onMouseDown() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onDisable() override;

    engine::Routine delay(std::string type);

    // +1 facing right (local scale x >= 0), -1 facing left.
    float facing() const;
    // The sensing geometry of the walking step, from a world position and a facing.
    static bool wallAhead(glm::vec2 pos, float dir);
    static bool dropAhead(glm::vec2 pos, float dir);

private:
    void turn();
    float verticalSpeed() const;
    engine::Ref<engine::Rigidbody2D> body_;
};

}  // namespace game
