#pragma once
// ShopPanel: the way out of the skin shop, for its return button (which the back key
// presses). Shown as a panel over another screen it hides itself; as the Shop scene of its
// own it returns to the title, as the back key does from there.
#include "engine/core/component.hpp"

namespace game {

class ShopPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShopPanel";
    static void describe(engine::TypeBuilder<ShopPanel>& t);
    void back();
};

}  // namespace game
