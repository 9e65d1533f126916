/*
 * Registers the shop's component types with the engine's shared type registry in a single call.
 */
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
    r.add<CoinText>();
    r.add<Coins>();
    r.add<ScinControl>();
    r.add<assingScin>();
    r.add<CharacterSelect>();
    r.add<ShopPanel>();
    r.add<ButtonMonster>();
    r.add<ButtonSnail>();
    r.add<SwitchImageButton>();
    // The one entry here that also names an engine type as a second template argument; the others
    // pass just their own type.
    r.add<ToggleButton, engine::Toggle>();
    r.add<clickbutton>();
    r.add<scoremanager>();
    r.add<RewardsManager>();
}

}  // namespace game
