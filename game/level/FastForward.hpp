#pragma once
// FastForward: the level's fast-forward button (and the F key, and a gamepad's Y): each press
// goes x1 -> x2 -> x4 -> x1. The engine then runs two or four whole frames for every frame
// it draws, so the level plays exactly as it does at x1, only sooner: the same taps at the
// same game times give the same score and stars. While the level is paused, won or lost the
// engine is back at x1, so the menus and the score board move at their own pace; the chosen
// speed comes back when play goes on. A level's speed starts at x1.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class FastForward : public engine::Component {
public:
    static constexpr const char* kTypeName = "FastForward";
    static void describe(engine::TypeBuilder<FastForward>& t);

    engine::Ref<engine::Text> label;  // "x1", "x2", "x4"
    int speed = 1;

    void start() override;
    void update() override;
    void onDisable() override;
    void OnClick(engine::GameObject* g);

    // The next speed: 1 -> 2 -> 4 -> 1.
    void next();
    // What the engine runs at now: the chosen speed while the level plays, else 1.
    int runningSpeed() const;

private:
    void showLabel();
};

}  // namespace game
