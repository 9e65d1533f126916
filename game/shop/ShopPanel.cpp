/*
 * Runs the shop's refusal notice and the price tag shake as two separate timers on unscaled time.
 * coinsShort() starts both, update() ends each at its own moment, wearing() cuts the notice short
 * and onDisable() ends both. The notice is shown by swapping the key of the hint line's localizer,
 * and setHint() remembers the line's own key so it can be put back.
 */
#include "game/shop/ShopPanel.hpp"

#include <cmath>
#include <numbers>

#include "engine/app/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/TextLocalizer.hpp"
#include "game/shop/CharacterSelect.hpp"

namespace game {

namespace {
double now() { return engine::Engine::instance().clock().unscaledTime; }
}  // namespace

void ShopPanel::describe(engine::TypeBuilder<ShopPanel>& t) {
    t.field("preview", &ShopPanel::preview);
    t.field("hint", &ShopPanel::hint);
    t.field("shortSeconds", &ShopPanel::shortSeconds);
    t.message("back", &ShopPanel::back);
}

void ShopPanel::back() {
    GameManager::getInstance()->playSfx("click");
    auto& scenes = engine::Engine::instance().scenes();
    if (scenes.activeSceneName() == "Shop")
        scenes.loadScene("MainMenu");
    else
        gameObject().setActive(false);
}

void ShopPanel::wearing(int skinNum) {
    if (CharacterSelect* c = preview.get()) c->Show(skinNum);
    if (shortUntil_ >= 0.0) {  // an earlier refusal is no longer the news
        shortUntil_ = -1.0;
        setHint(hintKey_);
    }
}

void ShopPanel::coinsShort(engine::GameObject& item) {
    GameManager::getInstance()->playSfx("nocoins");
    setHint(kShortKey);
    shortUntil_ = now() + shortSeconds;
    // Puts a tag that is still shaking back first. Otherwise a second refusal of the same item
    // would record a shifted position as its resting place.
    stopShake();
    engine::Transform* tag = item.transform().find("price");
    if (auto* rt = tag ? dynamic_cast<engine::RectTransform*>(tag) : nullptr) {
        shaking_ = engine::Ref(&tag->gameObject());
        shakeFrom_ = rt->anchoredPosition();
        shakeStart_ = now();
    }
}

void ShopPanel::update() {
    // Checked before the early return below: by default the notice lasts 2.5 seconds and the shake
    // 0.45, so it must still end when no tag is shaking.
    if (shortUntil_ >= 0.0 && now() >= shortUntil_) {
        shortUntil_ = -1.0;
        setHint(hintKey_);
    }
    engine::GameObject* tag = shaking_.get();
    if (!tag) return;
    const double t = (now() - shakeStart_) / kShakeSeconds;
    if (t >= 1.0) {
        stopShake();
        return;
    }
    // Four swings that die away, in whole pixels of the reference screen.
    const float offset = kShakePixels * static_cast<float>((1.0 - t) * std::sin(t * 8.0 * std::numbers::pi));
    // The offset is added to the saved resting place, not the current one, so frames do not
    // accumulate. The cast holds because coinsShort() keeps only tags that passed its
    // dynamic_cast.
    static_cast<engine::RectTransform&>(tag->transform()).setAnchoredPosition(shakeFrom_ + glm::vec2(offset, 0.0f));
}

void ShopPanel::onDisable() {
    // A panel closed mid-notice opens with its own line and its tags in place.
    stopShake();
    if (shortUntil_ >= 0.0) setHint(hintKey_);
    shortUntil_ = -1.0;
}

void ShopPanel::setHint(const std::string& key) {
    engine::GameObject* line = hint.get();
    auto* loc = line ? line->getComponent<TextLocalizer>() : nullptr;
    if (!loc) return;
    // Taken before the key is overwritten below, so the way back is known.
    if (hintKey_.empty()) hintKey_ = loc->key;
    if (key.empty() || loc->key == key) return;
    loc->key = key;  // a change of language while it shows refills the same line
    loc->OnLocalize();
}

void ShopPanel::stopShake() {
    if (engine::GameObject* tag = shaking_.get())
        static_cast<engine::RectTransform&>(tag->transform()).setAnchoredPosition(shakeFrom_);
    shaking_ = {};
}

}  // namespace game
