#include "game/level/LevelNotice.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"
#include "game/common/TextLocalizer.hpp"
#include "game/level/MainScript.hpp"
#include "game/level/TouchBlock.hpp"
#include "game/level/brain.hpp"

namespace game {

namespace {

// A zombie must come this much closer to the brain (or the brain move this far) to count.
constexpr float kStep = 0.5f;
constexpr double kSamplePeriod = 0.5;

}  // namespace

void LevelNotice::describe(engine::TypeBuilder<LevelNotice>& t) {
    t.passive();  // reads positions and shows or hides the retry line
    t.field("stuckAfter", &LevelNotice::stuckAfter);
    t.field("notice", &LevelNotice::notice);
    t.field("failReason", &LevelNotice::failReason);
}

void LevelNotice::start() {
    if (engine::GameObject* g = engine::GameObject::find(notice)) notice_ = engine::Ref(g);
    if (engine::GameObject* g = engine::GameObject::find(failReason)) failReason_ = engine::Ref(g);
    show(false);
    if (engine::GameObject* r = failReason_.get()) r->setActive(false);
    sampleProgress();
}

void LevelNotice::update() {
    if (MainScript::flags().isWin) {
        show(false);
        return;
    }
    if (MainScript::flags().isFail) {
        show(false);
        if (!failExplained_) explainFail();
        return;
    }
    // A tap into the level is a try; a press on the interface is not (and one on the
    // notice's own Retry must find the notice still there when it is released).
    for (const auto& e : engine::Input::pointerEvents())
        if (e.kind == engine::PointerEvent::Kind::Press && !e.claimed) quiet_ = 0.0;

    const double dt = engine::Time::deltaTime();  // scaled: a paused level does not count
    quiet_ += dt;
    sinceSample_ += dt;
    if (sinceSample_ >= kSamplePeriod) {
        sinceSample_ = 0.0;
        if (sampleProgress()) quiet_ = 0.0;
    }
    show(quiet_ >= stuckAfter);
}

bool LevelNotice::sampleProgress() {
    engine::GameObject* level = engine::GameObject::find("Level");
    engine::GameObject* brainObj = engine::GameObject::find("brain");
    bool progress = false;

    int tappable = 0;
    glm::vec3 brainAt = brainObj ? brainObj->transform().position() : glm::vec3(0.0f);
    float nearest = std::numeric_limits<float>::infinity();
    if (level) {
        engine::Transform& root = level->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            engine::GameObject& g = root.child(i)->gameObject();
            if (auto* block = g.getComponent<TouchBlock>()) {
                if (block->cantouch) ++tappable;
            } else if (g.name() == "hero" && brainObj) {
                nearest = std::min(nearest, glm::distance(g.transform().position(), brainAt));
            }
        }
    }
    if (tappable_ >= 0 && tappable != tappable_) progress = true;
    tappable_ = tappable;
    if (nearest <= best_ - kStep) {
        progress = progress || best_ != std::numeric_limits<float>::infinity();
        best_ = nearest;
    }
    if (brainObj) {
        if (brainSeen_ && glm::distance(brainAt, brainAt_) >= kStep) progress = true;
        if (!brainSeen_ || progress) brainAt_ = brainAt;
        brainSeen_ = true;
    }
    return progress;
}

void LevelNotice::show(bool on) {
    engine::GameObject* n = notice_.get();
    if (n && n->activeSelf() != on) n->setActive(on);
}

void LevelNotice::explainFail() {
    failExplained_ = true;
    engine::GameObject* r = failReason_.get();
    if (!r) return;
    engine::GameObject* brainObj = engine::GameObject::find("brain");
    const brain* goal = brainObj ? brainObj->getComponent<brain>() : nullptr;
    const bool brainFell = brainObj && brainObj->transform().localPosition().y < (goal ? goal->fallLine : -15.0f);
    const char* key = brainFell ? "failBrain" : "failZombie";
    if (auto* loc = r->getComponent<TextLocalizer>()) {
        loc->key = key;  // a later change of language refills the line
        loc->OnLocalize();
    } else if (auto* text = r->getComponent<engine::Text>()) {
        text->text = Localization::Get(key);
    }
    r->setActive(true);
}

}  // namespace game
