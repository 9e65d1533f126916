#pragma once
// MainScript: the controller of one level scene, on the scene object "Main". It registers
// itself as GameData.main, resets the level data, runs the once-a-second level clock, shows
// and hides the in-game menu panel (pause, win, fail), plays the win sequence (doors, score
// board), saves a win, and leaves the scene (next level, replay, level select, title).
// The three level flags belong to the running engine, not to one controller: they survive
// scene loads and are cleared only by the operations that leave a level or close its menu.
// Actors read isWin/isFail before they report a win or a fall; nothing should test isPaused
// to stop play (the time scale does).
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/level/BodyConstraints.hpp"

namespace game {

class PanelMenu;
class musicScript;

class MainScript : public engine::Component {
public:
    static constexpr const char* kTypeName = "MainScript";
    static void describe(engine::TypeBuilder<MainScript>& t);

    // Level flags (menu types: 0 pause, 1 win, 2 fail), kept by the running engine.
    struct LevelFlags {
        bool isPaused = false;
        bool isWin = false;
        bool isFail = false;
        // Where the level's menus lead instead of level select, and where "next" leads, for a
        // level that is not one of the numbered ones (a test play from the editor, a level
        // of the player's own); empty for the numbered levels.
        std::string returnScene;
    };
    static LevelFlags& flags();

    engine::Ref<engine::GameObject> menu;  // set in the scene; must start active
    // Controls of the level's bar drawn over the doors (share, fast-forward): a win hides them
    // as the doors close, since nothing is left for them to do and only the win board belongs
    // on the shut doors. A replay loads the scene afresh, which shows them again.
    std::vector<engine::Ref<engine::GameObject>> hideOnWin;
    engine::Ref<PanelMenu> menuS;
    int menuType = 0;
    engine::Ref<game::musicScript> musicScript;
    // False for plays that are not the player's game: a test play from the editor and a level's
    // proof show no interstitial ad when they are won.
    bool showAds = true;

    // Declared for the scenes; nothing reads them.
    int numberOfPoints = 0;
    float countTime = 0.0f;
    int expand = 0;
    BodyConstraints animalConstaints = BodyConstraints::None;

    void start() override;

    void showMenu(int _type);
    void gameWinUI();
    void gameWin();
    void panelup();
    void TimeUpdate();
    void nextLevel();
    void gameReplay();
    void backMenu();
    void backTitle();
    void pauseGame(int lockme);
    void resumeGame();
    void initView();
    void tweenOver();

    // Public hooks with no effect, kept for scene bindings.
    void gamePaused() {}
    void UpdateView() {}
    void hideUI() {}
    void showUI() {}
    void clearListener() {}
    void showAndroidAds(int) {}
    void showIosAds(int) {}

    engine::Routine waitasecond();
};

}  // namespace game
