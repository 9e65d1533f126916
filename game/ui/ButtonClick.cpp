/*
 * Fades a scene in from black and turns a press on a named interface button into its action.
 * Clicked compares the object's name along one if chain, so a press runs at most one branch. The
 * in-level branches work on two shared states, the level flags of MainScript and the global time
 * scale, and reach the level itself through controller(). The fade runs apart from this: startFade
 * starts a tween that calls back into OnUpdateTween and fadeInOver by name, with fadeMask as the
 * image they share.
 */
#include "game/ui/ButtonClick.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/url.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "game/audio/GameManager.hpp"
#include "game/level/MainScript.hpp"
#include "game/state/Const.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/Settings.hpp"

namespace game {

void ButtonClick::describe(engine::TypeBuilder<ButtonClick>& t) {
    t.passive();  // acts only when pressed
    // The tween in startFade gives OnUpdateTween and fadeInOver as strings, so a rename here has
    // to be made there too.
    t.message("Clicked", &ButtonClick::Clicked);
    t.message("OnUpdateTween", &ButtonClick::OnUpdateTween);
    t.message("fadeInOver", &ButtonClick::fadeInOver);
}

// The result is stored anew on each enabling, so switching the component off and on plays the fade
// again.
void ButtonClick::onEnable() { faded_ = startFade(); }

// While a scene is being brought up, objects later in the tree are not active yet when an
// earlier one is enabled, so "FadeBG" may not be found then; the first start looks again.
void ButtonClick::start() {
    if (!faded_) faded_ = startFade();
}

// Returns true once the tween is started. On false, faded_ stays false and start() makes its
// second attempt.
bool ButtonClick::startFade() {
    engine::GameObject* bg = engine::GameObject::find("FadeBG");
    if (!bg) return false;
    engine::Image* image = bg->getComponent<engine::Image>();
    fadeMask = engine::Ref(image);
    if (!image) return false;
    image->setEnabled(true);
    // Black is set at once and not left to the tween's first update, so the scene does not show
    // uncovered before it.
    image->color = engine::Color(0, 0, 0, 1);
    engine::tween::valueTo(&gameObject(),
                           {{"from", 1.0}, {"to", 0.0}, {"onupdate", "OnUpdateTween"}, {"oncomplete", "fadeInOver"}});
    return true;
}

void ButtonClick::OnUpdateTween(float value) {
    // The image is fetched through the reference on each step, as it may be gone before the tween
    // has finished.
    if (engine::Image* image = fadeMask.get()) image->color = engine::Color(0, 0, 0, value);
}

void ButtonClick::fadeInOver(std::string) {
    if (engine::Image* image = fadeMask.get()) image->setEnabled(false);
}

std::string ButtonClick::rateURL() {
    const Settings& s = Settings::get();
    switch (engine::Application::platform()) {
        // The empty string tells the buttonRate branch to open nothing.
        case engine::Platform::WindowsPhone:
            return {};
        case engine::Platform::IOS:
            return "itms-apps://" + s.iosStoreHost + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" +
                   std::to_string(Const::appid()) +
                   "&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software";
        // Any platform not named above gets this web address, not Android alone.
        default:
            return "https://" + s.androidStoreHost + "/details?id=" + engine::percentEncode(Const::AndroidBuddleId);
    }
}

static void loadScene(const std::string& name) { engine::Engine::instance().scenes().loadScene(name); }

// The level buttons act through the registered level controller; without one (a scene
// that is not a level) the action stops at that point.
static MainScript* controller() {
    MainScript* m = GameData::getInstance()->main.get();
    if (!m) engine::log::warning("ButtonClick: no level controller in this scene");
    return m;
}

void ButtonClick::Clicked(engine::GameObject* g) {
    GameManager::getInstance()->playSfx("click");
    if (!g) return;
    const std::string& n = g->name();

    if (n == "btnPause") {
        // After a win the press ends here, before the pause flag or the time scale changes, so
        // what follows the win keeps running.
        if (MainScript::flags().isWin) return;
        MainScript::flags().isPaused = true;
        MainScript* m = controller();
        if (!m) return;
        m->showMenu(0);
        // Time stops last, once a controller is found and the menu has been asked for; with no
        // level in the scene the branch has returned with time still running.
        engine::Time::setTimeScale(0.0);
    } else if (n == "btnMenu") {
        engine::Time::setTimeScale(0.0);
        MainScript* m = controller();
        if (!m) return;
        // pauseGame is for a level still in play; after a win or a fail the menu is shown without
        // it.
        if (!MainScript::flags().isWin && !MainScript::flags().isFail) m->pauseGame(0);
        m->showMenu(0);
    } else if (n == "btnResume") {
        // The time scale is global and outlives the menu that set it to 0, so the branches that
        // leave the menu for play or for another screen put it back to 1.
        engine::Time::setTimeScale(1.0);
        if (MainScript::flags().isPaused)
            if (MainScript* m = controller()) m->showMenu(0);
    } else if (n == "btnRetry") {
        engine::Time::setTimeScale(1.0);
        MainScript* m = controller();
        if (!m) return;
        m->gameReplay();
        MainScript::flags().isWin = false;
        MainScript::flags().isFail = false;
    } else if (n == "btnNext") {
        MainScript::flags().isWin = false;
        MainScript::flags().isFail = false;
        if (MainScript* m = controller()) m->nextLevel();
    } else if (n == "btnLevel") {
        engine::Time::setTimeScale(1.0);
        if (MainScript* m = controller()) m->backMenu();
    } else if (n == "btnTitle") {
        engine::Time::setTimeScale(1.0);
        if (MainScript* m = controller()) m->backTitle();
    } else if (n == "btnCancel") {
        MainScript::flags().isPaused = false;
    } else if (n == "btnTrans") {
        const float v = engine::Prefs::getFloat(keys::buttonTran, 0.0f);
        // A stored 1.0 or 0.2 becomes 0.5, and any other value becomes 0.2. From an unset
        // preference, read as 0, repeated presses therefore give 0.2, 0.5, 0.2 and so on. The
        // exact comparison relies on the store giving back the same float it was handed.
        engine::Prefs::setFloat(keys::buttonTran, (v == 1.0f || v == 0.2f) ? 0.5f : 0.2f);
    } else if (n == "btnBackMenu" || n == "buttonReturn") {
        loadScene("mainMenu");
    } else if (n == "buttonHelp") {
        loadScene("helpMenu");
    } else if (n == "btnExitYes") {
        engine::Application::quit();
    } else if (n == "btnExitNo") {
        // Hides what ExitDialog::exit shows. The dialog is looked up by name, so its object has to
        // keep the name "exitMask".
        if (engine::GameObject* mask = engine::GameObject::find("exitMask")) mask->setActive(false);
    } else if (n == "btnGC") {
        GameManager::getInstance()->ShowLeaderboard();
    } else if (n == "buttonRate") {
        engine::log::info("rateme");
        const std::string url = rateURL();
        if (!url.empty()) engine::Application::openURL(url);
    }
    // Every other name (the decorative and not yet wired buttons) gets the click only.
}

}  // namespace game
