#pragma once
// ShopPanel: the way out of the skin shop, for its back button and the back key. Shown as a
// panel over another screen it hides itself; as the Shop scene of its own it returns to level
// select, where that scene is opened from.
#include "engine/core/component.hpp"

namespace game {

class ShopPanel : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ShopPanel>& t);
    void back();
    // The shop panel open in the current scene, or none.
    static ShopPanel* open();
};

}  // namespace game
