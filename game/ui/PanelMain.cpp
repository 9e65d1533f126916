/*
 * Runs the title screen from start, which covers it in black, tweens the cover away, sets labels
 * and switches and queues the music. After that the screen only reacts: OnClick chooses an action
 * by object name, and OnToggle copies a switch into GameData, the sound and the preferences. The
 * image on panelFade is shared by two writers, the opening tween on this object and the fader's
 * own fade, and only one may run at a time.
 */
#include "game/ui/PanelMain.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/url.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/Settings.hpp"

namespace game {

void PanelMain::describe(engine::TypeBuilder<PanelMain>& t) {
    t.field("btnStart", &PanelMain::btnStart);
    t.field("btnMore", &PanelMain::btnMore);
    t.field("toggleMusic", &PanelMain::toggleMusic);
    t.field("toggleSFX", &PanelMain::toggleSFX);
    t.field("panelShop", &PanelMain::panelShop);
    t.field("panelFade", &PanelMain::panelFade);
    t.field("firstInited1", &PanelMain::firstInited1);
    t.field("firstInited2", &PanelMain::firstInited2);
    t.message("OnClick", &PanelMain::OnClick);
    t.message("OnToggle", &PanelMain::OnToggle);
    t.message("OnUpdateTween", &PanelMain::OnUpdateTween);
    t.message("fadeOutOver", &PanelMain::fadeOutOver);
    t.routine("waitaframe", &PanelMain::waitaframe);
}

void PanelMain::start() {
    // The first getInstance() runs the start-up itself; the title then runs it once more.
    if (!GameManager::hasInstance()) GameManager::getInstance()->init();
    GameData* data = GameData::getInstance();

    // The cover is made active and fully black before the tween begins, so the title is not seen
    // uncovered first. The tween belongs to this object and not to the fader, which is why OnClick
    // can stop it through gameObject().
    if (engine::GameObject* fade = panelFade.get()) {
        fade->setActive(true);
        OnUpdateTween(1.0f);
        engine::tween::valueTo(&gameObject(),
                               {{"from", 1.0}, {"to", 0.0}, {"onupdate", "OnUpdateTween"}, {"oncomplete", "fadeOutOver"}});
    }

    if (engine::Text* t = btnStart.get()) t->setText(Localization::Get("btnStart"));
    if (engine::Text* t = btnMore.get()) t->setText(Localization::Get("btnMore"));

    // A switch that changes here reports to OnToggle like a tap; one already in place does not.
    if (engine::Toggle* t = toggleMusic.get()) t->setIsOn(data->isSoundOn == 1);
    // A saved 1 puts the switch on. If it was off in the scene, this call reaches OnToggle, which
    // uses up the switch's silent first report.
    if (engine::Toggle* t = toggleSFX.get()) t->setIsOn(data->isSfxOn == 1);

    startRoutine("waitaframe");
}

engine::Routine PanelMain::waitaframe() {
    co_await engine::endOfFrame();
    GameManager::getInstance()->playMusic("bgmusic", false);
}

// Only the search term is percent-encoded, so a space or an ampersand in it cannot break the
// query; the host goes in as it stands and must be a bare host name.
std::string PanelMain::moreGamesURL() {
    const Settings& s = Settings::get();
    if (s.iosStoreWebHost.empty()) return {};
    return "https://" + s.iosStoreWebHost +
           "/WebObjects/MZSearch.woa/wa/search?submit=seeAllLockups&media=software&entity=software&term=" +
           engine::percentEncode(s.moreGamesTerm);
}

void PanelMain::OnClick(engine::GameObject* g) {
    if (!g) return;
    const std::string& n = g->name();
    // Unknown names leave before the click sound. A new button therefore needs its name in this
    // test as well as a branch below.
    if (n != "btnStart" && n != "btnMore" && n != "btnReview" && n != "btnShop" && n != "btnGC" && n != "btnEditor")
        return;
    GameManager::getInstance()->playSfx("click");

    if (n == "btnStart" || n == "btnEditor") {
        engine::GameObject* fade = panelFade.get();
        // Without a fader no scene change follows, since the fader is what loads the scene.
        if (!fade) return;
        // The opening fade writes the same image; left running it would hide the fader
        // half-way through the fade to black.
        engine::tween::stop(&gameObject());
        // fadeOutOver leaves the object inactive once the opening fade ends, so it is made active
        // again before it gets the message. The name is wrapped in std::string because fadeIn
        // takes one, not a character pointer.
        fade->setActive(true);
        fade->sendMessage("fadeIn", std::string(n == "btnStart" ? "LevelMenu" : "Editor"), engine::Receiver::Required);
    } else if (n == "btnMore") {
        if (engine::Application::platform() == engine::Platform::WindowsPhone) return;
        const std::string url = moreGamesURL();
        if (url.empty()) {
            engine::log::warning("PanelMain on " + where() + ": no store web host in the settings; more games opens nothing");
            return;
        }
        engine::Application::openURL(url);
    } else if (n == "btnShop") {
        if (engine::GameObject* shop = panelShop.get()) shop->setActive(true);
    } else if (n == "btnGC") {
        GameManager::getInstance()->ShowLeaderboard();
    }
    // "btnReview": the click only.
}

// On means silent here: a switch that is on stores 1 and stops its sounds, and one that is off
// stores 0. The new value goes into GameData for this run and into the preferences for the next.
void PanelMain::OnToggle(engine::Toggle* toggle) {
    if (!toggle) return;
    GameData* data = GameData::getInstance();
    GameManager* sound = GameManager::getInstance();
    const std::string& n = toggle->name();
    const bool on = toggle->isOn();
    if (n == "ToggleMusic") {
        // Example: with 1 saved and the switch off in the scene, start-up makes the first report
        // and the player's first tap clicks. With the switch already in place, the player's first
        // tap is the silent one. Both flags are registered fields, so scene data can set them
        // beforehand.
        if (firstInited1)
            sound->playSfx("click");
        else
            firstInited1 = true;
        data->isSoundOn = on ? 1 : 0;
        if (on)
            sound->stopBGMusic();
        else
            sound->playMusic("bgmusic", false);
        engine::Prefs::setInt(keys::sound, data->isSoundOn);
    } else if (n == "ToggleSfx") {
        if (firstInited2)
            sound->playSfx("click");
        else
            firstInited2 = true;
        data->isSfxOn = on ? 1 : 0;
        if (on) sound->stopAllSFX();
        engine::Prefs::setInt(keys::sfx, data->isSfxOn);
    }
}

void PanelMain::OnUpdateTween(float value) {
    engine::GameObject* fade = panelFade.get();
    engine::Image* img = fade ? fade->getComponent<engine::Image>() : nullptr;
    if (img) img->color = engine::Color(0, 0, 0, value);
}

void PanelMain::fadeOutOver() {
    if (engine::GameObject* fade = panelFade.get()) fade->setActive(false);
}

}  // namespace game
