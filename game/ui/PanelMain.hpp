#pragma once
// PanelMain: the title screen. It fades in from black on `panelFade`, labels its buttons in
// the current language, puts the music and effect switches in their saved positions, starts
// the background music at the end of its first frame and acts on its buttons by their object
// names (start, more games, review, shop, leaderboard, and the level editor, which fades to
// the Editor scene as start fades to level select). A switch's first report in the life
// of the screen is silent, whether it comes from the start-up or from the player.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
class Toggle;
}

namespace game {

class PanelMain : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelMain";
    static void describe(engine::TypeBuilder<PanelMain>& t);

    engine::Ref<engine::Text> btnStart;
    engine::Ref<engine::Text> btnMore;
    engine::Ref<engine::Toggle> toggleMusic;
    engine::Ref<engine::Toggle> toggleSFX;
    engine::Ref<engine::GameObject> panelShop;
    engine::Ref<engine::GameObject> panelFade;
    bool firstInited1 = false;
    bool firstInited2 = false;

    void start() override;
    engine::Routine waitaframe();
    void OnClick(engine::GameObject* g);
    void OnToggle(engine::Toggle* toggle);
    void OnUpdateTween(float value);
    void fadeOutOver();

    // The store's web search for software by the game's maker (the settings' host and
    // moreGamesTerm); empty without a host.
    static std::string moreGamesURL();
};

}  // namespace game
