#include "engine/core/type_registry.hpp"
#include "game/register.hpp"
#include "game/shop/CharacterSelect.hpp"
#include "game/shop/CoinText.hpp"
#include "game/shop/DecorButtons.hpp"
#include "game/shop/Pickers.hpp"
#include "game/shop/Coins.hpp"
#include "game/shop/ScinControl.hpp"
#include "game/shop/ShopPanel.hpp"
#include "game/shop/assingScin.hpp"

namespace game {

void registerShopTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<CoinText>("CoinText");
    r.add<Coins>("Coins");
    r.add<ScinControl>("ScinControl");
    r.add<assingScin>("assingScin");
    r.add<CharacterSelect>("CharacterSelect");
    r.add<ShopPanel>("ShopPanel");
    r.add<ButtonMonster>("ButtonMonster");
    r.add<ButtonSnail>("ButtonSnail");
    r.add<SwitchImageButton>("SwitchImageButton");
    r.add<ToggleButton, engine::Toggle>("ToggleButton");
    r.add<clickbutton>("clickbutton");
    r.add<scoremanager>("scoremanager");
    r.add<RewardsManager>("RewardsManager");
}

}  // namespace game
