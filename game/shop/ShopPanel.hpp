#pragma once
// ShopPanel: the skin shop as a whole. back() is the way out, for its return button (which
// the back key presses): shown as a panel over another screen it hides itself; as the Shop
// scene of its own it returns to the title, as the back key does from there.
// Its items tell it what happened to them:
// - wearing(skinNum): an item was bought or put on; the large preview (`preview`, the look
//   carousel) turns to that look at once;
// - coinsShort(item): a purchase was refused for want of coins; the item's price tag shakes,
//   the shop's `hint` line says so for `shortSeconds` (unscaled) and the "nocoins" effect
//   plays, so a refused press is never silent.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class CharacterSelect;

class ShopPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShopPanel";
    static void describe(engine::TypeBuilder<ShopPanel>& t);

    engine::Ref<CharacterSelect> preview;
    engine::Ref<engine::GameObject> hint;  // a line with a TextLocalizer
    float shortSeconds = 2.5f;

    static constexpr const char* kShortKey = "shopShort";
    static constexpr double kShakeSeconds = 0.45;
    static constexpr float kShakePixels = 12.0f;

    void back();
    void wearing(int skinNum);
    void coinsShort(engine::GameObject& item);
    void update() override;
    void onDisable() override;

private:
    void setHint(const std::string& key);
    void stopShake();

    std::string hintKey_;       // the line's own key, put back after the short notice
    double shortUntil_ = -1.0;  // unscaled time the short notice ends; negative: not shown
    engine::Ref<engine::GameObject> shaking_;
    glm::vec2 shakeFrom_{0.0f};
    double shakeStart_ = 0.0;
};

}  // namespace game
