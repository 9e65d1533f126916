#pragma once
// ButtonClick: the button router. Interface buttons bind their click to Clicked with their
// own object; the router plays "click" and acts on the object's current name (the menu
// panel renames its buttons per menu type). When enabled it also fades the screen in from
// black on the scene image "FadeBG", if there is one.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Image;
}

namespace game {

class ButtonClick : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonClick";
    static void describe(engine::TypeBuilder<ButtonClick>& t);

    engine::Ref<engine::Image> fadeMask;

    void onEnable() override;
    void start() override;

    void Clicked(engine::GameObject* g);
    void OnUpdateTween(float value);
    void fadeInOver(std::string sceneName);

    // The store review page for this platform; empty where there is none.
    static std::string rateURL();

private:
    bool startFade();
    bool faded_ = false;
};

}  // namespace game
