#pragma once
// PanelMenu: turns one three-button panel into the pause, win or fail menu (button names,
// labels, title), writes the level's time score, and plays the star reveal of the win score
// board. It decides nothing about the level: MainScript shows and hides it and saves
// progress, ButtonClick acts on the button names given here. Several panels of a level may
// carry it; each works alone.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
}

namespace game {

class PanelMenu : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelMenu";
    static void describe(engine::TypeBuilder<PanelMenu>& t);

    engine::Ref<engine::Text> titleSp;
    engine::Ref<engine::GameObject> btn0, btn1, btn2;
    engine::Ref<engine::Text> btnText0, btnText1, btnText2;
    engine::Ref<engine::GameObject> insText;
    int ncstar = 0;  // stars revealed by this panel; picks the star sound, never reset

    void start() override;

    void showMenuTitle(int type);
    void showStars();
    void starShow(engine::GameObject* tstar);
    void starShowstep2(engine::GameObject* tstar);
    void panelup();

    engine::Routine waitaframe();

    // The time score for a level clock value: 620 - timeElasped, never below 0.
    static int timeScore(int timeElasped);
    // Stars for score S against target B: 3 at B, 2 down to B-10, 1 down to B-15, else 0.
    static int starsFor(int score, int best);
};

}  // namespace game
