#pragma once
// Coins: a collectible coin with a 3D trigger zone. Each entry of an object tagged "Player"
// adds 10 to the coin count and saves it at once; the coin stays where it is, so walking
// through it again pays again. Other tags are ignored. `taken` counts this coin's pick-ups.
#include "engine/core/component.hpp"

namespace game {

class Coins : public engine::Component {
public:
    static constexpr const char* kTypeName = "Coins";
    static constexpr int kValue = 10;
    static void describe(engine::TypeBuilder<Coins>& t);

    int taken = 0;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
