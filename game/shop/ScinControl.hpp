#pragma once
// ScinControl: one item of the skin shop. The item's object name (for example "Scin1") is
// the stem of its two keys, <stem>Buy (1 = owned) and <stem>equip (1 = worn). Each frame the
// item shows its lock icon and button face from those keys; buy() (bound to its button)
// buys the item when the player has the coins, or equips it when it is owned. Buying or
// equipping writes the item's skinNum to "skinNum" and leaves exactly one item of `skins`
// equipped. On a first run the item "Scin1" becomes owned and equipped. The ShopPanel above
// the item hears of both (its preview turns to the look) and of a purchase refused for want
// of coins (it shows why).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class ScinControl : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScinControl";
    static void describe(engine::TypeBuilder<ScinControl>& t);

    int skinNum = 0;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Image> iLock;
    int price = 0;
    std::shared_ptr<engine::Sprite> buySkin;
    std::shared_ptr<engine::Sprite> equipped;
    std::shared_ptr<engine::Sprite> equip;
    std::shared_ptr<engine::Sprite> falseLock;
    std::shared_ptr<engine::Sprite> trueLock;
    engine::Ref<engine::AudioSource> PurchaseSoundYes;
    std::vector<engine::Ref<engine::Image>> skins;

    void start() override;
    void update() override;
    void buy();

private:
    const std::string& stem() const { return name(); }
    void show(const std::shared_ptr<engine::Sprite>& lock, const std::shared_ptr<engine::Sprite>& face);
    void markEquipped();
};

}  // namespace game
