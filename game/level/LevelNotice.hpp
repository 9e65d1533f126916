#pragma once
// LevelNotice: tells the player why a level went wrong. When nothing has changed for a while
// (no tap into the level, no block gone, no zombie closer to the brain than before, the
// brain where it was)
// it shows "stuckNotice", a short line with a Retry button, over the running level; any
// progress hides it again. Whether a level can still be won cannot be told soundly in
// general, so the line says the zombies are getting nowhere, not that the level is lost.
// When the level is lost by a fall it fills the fail menu's "failReason" line with what fell.
// Progress is sampled twice a second over the "Level" root's children, so the cost follows
// the size of the level, not the frame rate.
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class LevelNotice : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelNotice";
    static void describe(engine::TypeBuilder<LevelNotice>& t);

    float stuckAfter = 15.0f;  // seconds of game time without progress before the notice
    std::string notice = "UICanvas/stuckNotice";
    std::string failReason = "UICanvas/menu/failReason";

    void start() override;
    void update() override;

private:
    bool sampleProgress();
    void show(bool on);
    void explainFail();

    engine::Ref<engine::GameObject> notice_, failReason_;
    double quiet_ = 0.0;
    double sinceSample_ = 0.0;
    int tappable_ = -1;
    float best_ = std::numeric_limits<float>::infinity();
    glm::vec3 brainAt_{0.0f};
    bool brainSeen_ = false;
    bool failExplained_ = false;
};

}  // namespace game
