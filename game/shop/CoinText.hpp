#pragma once
// CoinText: the coin counter on a text label, and the running engine's coin count `Coin`. A
// counter loads `Coin` from the store ("Coins") when it starts and shows it each frame. Every
// other writer of the count goes through loadCoins() first, so a pick-up or a purchase in a
// run where no counter has started yet works on the saved balance, never on a stale 0.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class CoinText : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinText";
    static void describe(engine::TypeBuilder<CoinText>& t);

    engine::Ref<engine::Text> CoinTexts;
    static int& Coin();

    void start() override;
    void update() override;
    void UpdateText();

    // Reads "Coins" into Coin (with the current Coin as the default). A negative saved balance (a damaged store) is taken as 0, with a warning.
    static void loadCoins();
    // loadCoins() unless the count was read or set since the engine started.
    static void ensureLoaded();
    // Adds amount (either sign) to Coin, never below 0 nor past the int range, and saves it.
    static void addCoins(int amount);
    // Sets Coin and saves it; the caller has checked the value.
    static void saveCoins(int value);

private:
    int shown_ = -1;
};

}  // namespace game
