/*
 * Controls a level from its first frame to the change of scene. start() registers the component in
 * GameData, through which walkers report a win with gameWinUI() or a fall with showMenu(2). The
 * win runs as a chain: the flag is set, the doors and the score board move, and the end of the
 * board's slide calls panelup() to show the stars. The shared flags tie the steps together: they
 * stop the clock, decide whether the menu may close and keep a level from being won after it is
 * lost.
 */
#include "game/level/MainScript.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/audio/musicScript.hpp"
#include "game/state/GameData.hpp"
#include "game/state/WinRecord.hpp"
#include "game/ui/PanelMenu.hpp"

namespace game {

// The flags belong to the running engine context and not to a component, so other classes can read
// and set them without holding a MainScript.
MainScript::LevelFlags& MainScript::flags() { return engine::CoreContext::running<LevelFlags>(); }

void MainScript::describe(engine::TypeBuilder<MainScript>& t) {
    // Passive for the cycle watch: its repeating TimeUpdate counts the level clock, which only the
    // score of a win reads; its menus open on taps and on the win or fall themselves.
    t.passive();
    t.field("menu", &MainScript::menu);
    t.field("hideOnWin", &MainScript::hideOnWin);
    t.field("menuType", &MainScript::menuType);
    t.field("showAds", &MainScript::showAds);
    t.field("numberOfPoints", &MainScript::numberOfPoints);
    t.field("countTime", &MainScript::countTime);
    t.field("expand", &MainScript::expand);
    t.field("animalConstaints", &MainScript::animalConstaints);
    t.message("showMenu", &MainScript::showMenu);
    t.message("gameWinUI", &MainScript::gameWinUI);
    t.message("gameWin", &MainScript::gameWin);
    t.message("panelup", &MainScript::panelup);
    t.message("TimeUpdate", &MainScript::TimeUpdate);
    t.message("nextLevel", &MainScript::nextLevel);
    t.message("gameReplay", &MainScript::gameReplay);
    t.message("backMenu", &MainScript::backMenu);
    t.message("backTitle", &MainScript::backTitle);
    t.message("pauseGame", &MainScript::pauseGame);
    t.message("resumeGame", &MainScript::resumeGame);
    t.message("initView", &MainScript::initView);
    t.message("tweenOver", &MainScript::tweenOver);
    t.message("gamePaused", &MainScript::gamePaused);
    t.message("UpdateView", &MainScript::UpdateView);
    t.message("hideUI", &MainScript::hideUI);
    t.message("showUI", &MainScript::showUI);
    t.message("clearListener", &MainScript::clearListener);
    t.message("showAndroidAds", &MainScript::showAndroidAds);
    t.message("showIosAds", &MainScript::showIosAds);
    t.routine("waitasecond", &MainScript::waitasecond);
}

static engine::SceneManager& scenes() { return engine::Engine::instance().scenes(); }

void MainScript::start() {
    GameData* data = GameData::getInstance();
    data->main = engine::Ref(this);
    GameData::getInstance()->lastWindow = "game";
    data->resetData();
    GameManager::getInstance()->toggleSound();
    // The first tick comes without delay and the rest follow every data->interval. Each tick adds
    // 1 whatever the interval is, so timeElasped counts ticks.
    invokeRepeating("TimeUpdate", 0.0, data->interval);
    startRoutine("waitasecond");
}

// Waits for the end of the first frame so that every panel of the scene has found its
// buttons before the first showMenu reaches it.
engine::Routine MainScript::waitasecond() {
    co_await engine::endOfFrame();
    // showMenu() ends with stopAllRoutines(), which covers this routine too. Keep the steps after
    // it free of any further co_await, since a stopped routine would not be resumed.
    showMenu(0);
    initView();
    GameManager::getInstance()->playMusic("bgmusic", false);
}

void MainScript::initView() {
    if (engine::GameObject* m = engine::GameObject::find("music")) musicScript = engine::Ref(m->getComponent<game::musicScript>());
    if (engine::GameObject* label = engine::GameObject::find("levelText")) {
        if (auto* text = label->getComponent<engine::Text>())
            text->setText("Level: " + std::to_string(GameData::getInstance()->cLevel));
    }
    GameManager::getInstance()->setToggleState();
}

void MainScript::TimeUpdate() {
    // isFail needs no test of its own for a fallen zombie: CharactorAction sets isPaused together
    // with it.
    if (flags().isWin || flags().isPaused) return;
    GameData* data = GameData::getInstance();
    data->timeElasped += 1;
    // The tick after 59 makes 60, which becomes 0 at once, so readers see 0 to 59.
    if (data->timeElasped == 60) data->timeElasped = 0;
}

// Works as a toggle: a closed panel opens, and an open one closes and clears isPaused. After a win
// or fail an open panel stays open and just gets the new title. Opening does not set isPaused; the
// caller does that first, as CharactorAction does before showMenu(2).
void MainScript::showMenu(int _type) {
    menuType = _type;
    engine::GameObject* panel = menu.get();
    if (!panel) {
        engine::log::warning("MainScript on " + where() + ": no menu object is set; the menu cannot be shown");
        return;
    }
    menuS = engine::Ref(panel->getComponent<PanelMenu>());
    if (panel->activeSelf()) {
        if (!flags().isWin && !flags().isFail) {
            panel->setActive(false);
            flags().isPaused = false;
        }
    } else {
        panel->setActive(true);
    }
    if (PanelMenu* p = menuS.get()) p->showMenuTitle(menuType);
    stopAllRoutines();
}

// The first result stands: once the level is won or lost, later calls return here, so a second
// zombie reaching the brain does not restart the animations.
void MainScript::gameWinUI() {
    if (flags().isFail || flags().isWin) return;
    flags().isWin = true;

    if (engine::GameObject* board = engine::GameObject::find("scorePanel")) {
        if (auto* image = board->getComponent<engine::Image>()) image->setEnabled(true);
        if (engine::Transform* slide = board->transform().find("panelboard")) {
            // With a delay of 1.2 s and a slide of 1.0 s, panelup() is called about 2.2 s after
            // the win at normal time scale. It is called by name, so it must stay registered in
            // describe().
            engine::tween::moveTo(&slide->gameObject(), {{"position", glm::vec3(0, 27, 0)},
                                                         {"islocal", true},
                                                         {"time", 1.0},
                                                         {"delay", 1.2},
                                                         {"easetype", "easeOutBack"},
                                                         {"oncomplete", "panelup"},
                                                         {"oncompletetarget", &gameObject()}});
        }
    }
    for (const auto& control : hideOnWin)
        if (engine::GameObject* g = control.get()) g->setActive(false);
    // The doors run on unscaled time, so they close in 0.5 s even if the time scale is 0.
    if (engine::GameObject* left = engine::GameObject::find("leftdoorp"))
        engine::tween::moveLocalX(left, -357, 0.5).ease(engine::tween::Ease::Linear).unscaled();
    if (engine::GameObject* right = engine::GameObject::find("rightdoorp"))
        engine::tween::moveLocalX(right, 390, 0.5).ease(engine::tween::Ease::Linear).unscaled();

    // The win does not go through showMenu(), so the title of type 1 is sent to whatever listens
    // under the canvas.
    if (engine::GameObject* canvas = engine::GameObject::find("UICanvas"))
        canvas->broadcastMessage("showMenuTitle", 1, engine::Receiver::Required);
    else
        engine::log::error("MainScript: no \"UICanvas\" in scene '" + scenes().activeSceneName() +
                           "' to receive \"showMenuTitle\"");
}

// Stores the result under the current cLevel, so it has to run before nextLevel() raises that
// number.
void MainScript::gameWin() {
    if (showAds) GameManager::getInstance()->showInterestitial();
    flags().isPaused = true;
    flags().isWin = true;
    GameData* data = GameData::getInstance();
    // The score panel writes the same stars again when it shows them.
    saveWin(data->cLevel, data->cLevelScore, PanelMenu::starsFor(data->cLevelScore, data->getBestScore()));
}

void MainScript::panelup() {
    if (engine::GameObject* board = engine::GameObject::find("scorePanel"))
        board->broadcastMessage("showStars", {}, engine::Receiver::Required);
}

// A returnScene takes priority over the level order and leaves cLevel as it is. Otherwise, with 20
// levels in total, level 19 leads to "level20" and level 20 leads to "mainMenu".
void MainScript::nextLevel() {
    if (!flags().returnScene.empty()) {
        scenes().loadScene(flags().returnScene);
        return;
    }
    GameData* data = GameData::getInstance();
    if (data->cLevel >= GameData::totalLevel()) {
        scenes().loadScene("mainMenu");
        return;
    }
    data->cLevel += 1;
    scenes().loadScene("level" + std::to_string(data->cLevel));
}

// Reloading the active scene by its own name is the same level again; it also works for a
// scene whose name is shorter than "level" followed by a number.
void MainScript::gameReplay() { scenes().loadScene(scenes().activeSceneName()); }

// The flags are not members of this component and would not go away with it, so all three are
// cleared before the scene changes.
void MainScript::backMenu() {
    flags().isPaused = flags().isWin = flags().isFail = false;
    scenes().loadScene(flags().returnScene.empty() ? std::string("levelMenu") : flags().returnScene);
}

void MainScript::backTitle() {
    flags().isPaused = flags().isWin = flags().isFail = false;
    scenes().loadScene("mainMenu");
}

// Just raises the flag and ignores its argument; opening the menu takes a separate showMenu()
// call.
void MainScript::pauseGame(int) { flags().isPaused = true; }

void MainScript::resumeGame() {
    flags().isPaused = false;
    flags().isWin = false;
    expand = -1;
}

// Looks the PanelMenu up from menu and not from menuS, which stays empty until showMenu() has run.
void MainScript::tweenOver() {
    if (engine::GameObject* panel = menu.get())
        if (auto* p = panel->getComponent<PanelMenu>()) p->panelup();
}

}  // namespace game
