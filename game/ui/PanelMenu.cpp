/*
 * Sets up a three-button panel and runs the star reveal. start finds the buttons and labels once
 * and keeps references; showMenuTitle then gives them names and texts for the wanted menu and
 * stores the time score in GameData. showStars rates that stored score, so it has to come after
 * showMenuTitle. It saves the rating and starts a chain of tweens for each star, which comes back
 * through starShow and starShowstep2 by their registered message names.
 */
#include "game/ui/PanelMenu.hpp"

#include <algorithm>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/level/MainScript.hpp"
#include "game/levelfile/LevelFile.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

void PanelMenu::describe(engine::TypeBuilder<PanelMenu>& t) {
    t.passive();  // the win board, which moves only after a win
    t.field("ncstar", &PanelMenu::ncstar);
    t.message("showMenuTitle", &PanelMenu::showMenuTitle);
    t.message("showStars", &PanelMenu::showStars);
    t.message("starShow", &PanelMenu::starShow);
    t.message("starShowstep2", &PanelMenu::starShowstep2);
    t.message("panelup", &PanelMenu::panelup);
    t.routine("waitaframe", &PanelMenu::waitaframe);
}

// A clock of 45 gives 575; 620 or more gives 0.
int PanelMenu::timeScore(int timeElasped) { return std::max(0, 620 - timeElasped); }

// The bands are tested from the top, so each test needs only its lower bound. With a best of 500,
// a score of 500 earns 3 stars, 490 earns 2, 485 earns 1 and 484 none.
int PanelMenu::starsFor(int score, int best) {
    if (score >= best) return 3;
    if (score >= best - 10) return 2;
    if (score >= best - 15) return 1;
    return 0;
}

// Looks for a child named "Text". A missing button, child or component gives null, which start
// stores as an empty reference.
static engine::Text* labelOf(engine::GameObject* button) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform().find("Text");
    return t ? t->gameObject().getComponent<engine::Text>() : nullptr;
}

// The children panelbtn0 to panelbtn2 become btn0 to btn2. One that is missing is logged and left
// empty, and the later code tests each reference, so the other buttons still work.
void PanelMenu::start() {
    GameManager::getInstance()->init();
    engine::GameObject* buttons[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = transform().find("panelbtn" + std::to_string(i));
        if (t) buttons[i] = &t->gameObject();
        else engine::log::warning("PanelMenu on " + where() + ": no child \"panelbtn" + std::to_string(i) + "\"");
    }
    btn0 = engine::Ref(buttons[0]);
    btn1 = engine::Ref(buttons[1]);
    btn2 = engine::Ref(buttons[2]);
    btnText0 = engine::Ref(labelOf(buttons[0]));
    btnText1 = engine::Ref(labelOf(buttons[1]));
    btnText2 = engine::Ref(labelOf(buttons[2]));
    if (engine::Transform* title = transform().find("menuTitle"))
        titleSp = engine::Ref(title->gameObject().getComponent<engine::Text>());
    startRoutine("waitaframe");
}

engine::Routine PanelMenu::waitaframe() {
    co_await engine::endOfFrame();
    engine::GameObject* ins = engine::GameObject::find("instruction");
    insText = engine::Ref(ins);
    if (!ins) co_return;
    const std::string& scene = engine::Engine::instance().scenes().activeSceneName();
    int n = 0;  // a name that is not a level gets the line of no level
    GameData::parseLevelNumber(scene, n);
    // A level file's own instruction (the loader tags the line) is the level's to show.
    if (ins->tag() == LevelFile::kLevelLineTag) co_return;
    if (auto* text = ins->getComponent<engine::Text>()) text->setText(GameData::getInstance()->getTutorText(n));
}

// Name and label key are separate because they can differ: the fail menu's third button is named
// buttonMore but takes its text from btnMore. The name decides what a press does, so it is not
// just a label.
static void rename(const engine::Ref<engine::GameObject>& button, const engine::Ref<engine::Text>& label,
                   const char* name, const char* key) {
    if (engine::GameObject* b = button.get()) b->setName(name);
    if (engine::Text* l = label.get()) l->setText(Localization::Get(key));
}

// Type 0 is the pause menu, 1 the win and 2 the fail. Another value leaves the buttons as they are
// but still writes the score and the title.
void PanelMenu::showMenuTitle(int type) {
    GameData* data = GameData::getInstance();
    const int score = timeScore(data->timeElasped);
    // Stored before gameWin is called below, so code run from there already finds this level's
    // score.
    data->cLevelScore = score;
    engine::GameObject* board = engine::GameObject::find("panelboard");
    engine::Transform* scoreT = board ? board->transform().find("TimeScore") : nullptr;
    engine::Text* scoreLabel = scoreT ? scoreT->gameObject().getComponent<engine::Text>() : nullptr;
    if (scoreLabel) scoreLabel->setText(std::to_string(score));
    else engine::log::warning("PanelMenu on " + where() + ": no \"panelboard/TimeScore\" label for the time score");

    switch (type) {
        case 0:
            rename(btn0, btnText0, "btnResume", "btnResume");
            rename(btn1, btnText1, "btnRetry", "btnRetry");
            rename(btn2, btnText2, "btnLevel", "btnLevel");
            break;
        case 1:
            rename(btn0, btnText0, "btnNext", "btnNext");
            rename(btn1, btnText1, "btnRetry", "btnRetry");
            rename(btn2, btnText2, "btnLevel", "btnLevel");
            break;
        case 2:
            rename(btn0, btnText0, "btnRetry", "btnRetry");
            rename(btn1, btnText1, "btnLevel", "btnLevel");
            rename(btn2, btnText2, "buttonMore", "btnMore");
            GameManager::getInstance()->playSfx("gameover");
            break;
        default:
            break;
    }

    if (type == 1) {
        if (data->cLevel >= GameData::totalLevel()) {
            // The last level has no next one; these changes stay for the rest of the scene.
            if (engine::GameObject* b = btn0.get())
                if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(false);
            if (engine::Text* l = btnText0.get()) l->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
            // Replaces the btnLevel name given in the switch above, so this has to come after it.
            rename(btn2, btnText2, "btnTitle", "btnTitle");
        }
        if (MainScript* controller = data->main.get()) controller->gameWin();
        else engine::log::warning("PanelMenu on " + where() + ": no level controller registered; the win is not saved");
        GameManager::getInstance()->playSfx("applaud");
    }

    // The title follows the level's flags, not `type`. The later tests win: paused and won
    // together show gameWin, a win goes before a fail, and with no flag set the old title stays.
    if (engine::Text* title = titleSp.get()) {
        if (MainScript::flags().isPaused) title->setText(Localization::Get("gamePause"));
        if (MainScript::flags().isWin) title->setText(Localization::Get("gameWin"));
        else if (MainScript::flags().isFail) title->setText(Localization::Get("gameFail"));
    }
}

void PanelMenu::showStars() {
    GameData* data = GameData::getInstance();
    const int stars = starsFor(data->cLevelScore, data->getBestScore());
    data->cLevelStar = stars;

    const int index = data->cLevel - 1;
    const std::string key = keys::levelStar(index);
    // A worse result does not replace a better one: with 2 saved, 1 is dropped and 3 is written. A
    // level number of 0 gives index -1 and, like a number past the last level, saves nothing,
    // though its stars are still shown.
    if (stars >= engine::Prefs::getInt(key, 0) && data->cLevel <= GameData::totalLevel() && index >= 0) {
        engine::Prefs::setInt(key, stars);
        // The list grows to the full level count at once, with 0 for levels not yet rated. The
        // test above keeps index below that count, so the write that follows is in range.
        if (static_cast<int>(data->lvStar.size()) <= index) data->lvStar.resize(GameData::totalLevel(), 0);
        data->lvStar[index] = stars;
    }

    // Star i waits i seconds, so three stars start at 0, 1 and 2 s. Each takes 0.1 s here, 0.5 s
    // in starShow and 0.5 s in starShowstep2, so star 0 settles at 1.1 s, just after star 1 has
    // begun. The rating is saved by now, so a missing star ends only the reveal.
    for (int i = 0; i < stars; ++i) {
        engine::GameObject* star = engine::GameObject::find("star" + std::to_string(i));
        if (!star) {
            engine::log::warning("PanelMenu on " + where() + ": no \"star" + std::to_string(i) + "\" to reveal");
            break;
        }
        // The tween runs on the star but reports to this panel, because the star has no starShow
        // of its own; the star travels along as the parameter.
        engine::tween::scaleTo(star, {{"x", 1.0},
                                      {"y", 1.0},
                                      {"time", 0.1},
                                      {"delay", static_cast<double>(i)},
                                      {"oncomplete", "starShow"},
                                      {"oncompletetarget", &gameObject()},
                                      {"oncompleteparams", star}});
    }
}

// Swells the star to twice its size and switches its image on; the end of this tween hands the
// same star to starShowstep2.
void PanelMenu::starShow(engine::GameObject* tstar) {
    if (!tstar) return;
    engine::tween::scaleTo(tstar, {{"x", 2.0},
                                   {"y", 2.0},
                                   {"time", 0.5},
                                   {"easetype", "easeInBack"},
                                   {"oncomplete", "starShowstep2"},
                                   {"oncompletetarget", &gameObject()},
                                   {"oncompleteparams", tstar}});
    if (auto* image = tstar->getComponent<engine::Image>()) image->setEnabled(true);
    GameManager::getInstance()->playSfx("star" + std::to_string(ncstar));
    ncstar += 1;
}

// The last step of the chain: the star shrinks from 2.0 and rests at 0.7.
void PanelMenu::starShowstep2(engine::GameObject* tstar) {
    if (!tstar) return;
    engine::tween::scaleTo(tstar, {{"x", 0.7}, {"y", 0.7}, {"time", 0.5}, {"easetype", "easeOutExpo"}});
}

// Clears the paused flag before calling pauseGame(0). The controller is looked up on the object
// named "Main"; without one only the flag changes.
void PanelMenu::panelup() {
    MainScript::flags().isPaused = false;
    engine::GameObject* main = engine::GameObject::find("Main");
    MainScript* controller = main ? main->getComponent<MainScript>() : nullptr;
    if (controller) controller->pauseGame(0);
}

}  // namespace game
