/*
 * Turns a sound name into a clip, has the music object's musicScript play it, and keeps handles
 * and marks by name so that the sound can later be stopped or asked about. The two switches read
 * from GameData count 0 as on, and they are tested for each new sound. sfxdic and currentSFX
 * record what was started, not what is still audible, so an ended effect stays in them until a
 * stop call clears it. Sign-in starts from init(), and its answers come back through callbacks
 * that check alive() before they touch the manager.
 */
#include "game/audio/GameManager.hpp"

#include "engine/app/engine.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/services/services_module.hpp"
#include "game/audio/musicScript.hpp"
#include "game/common/Localization.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {


// The running engine's social service, or none (a bare engine in tests).
static engine::SocialService* social() {
    auto* m = engine::ServicesModule::current();
    return m ? &m->social() : nullptr;
}

GameManager* GameManager::getInstance() {
    engine::CoreContext& ctx = engine::CoreContext::get();
    // findState only looks and does not create, so a manager that already exists is returned
    // without running init() again.
    if (GameManager* m = ctx.findState<GameManager>()) return m;
    // Found from here on, also by what the start-up calls.
    GameManager& m = ctx.state<GameManager>();
    m.init();
    return &m;
}

bool GameManager::hasInstance() {
    // bound() comes first, so get() is not reached without a bound context. Asking this way never
    // makes a manager, which getInstance() would do.
    return engine::CoreContext::bound() && engine::CoreContext::get().findState<GameManager>() != nullptr;
}

void GameManager::init() {
    GameData* gd = GameData::getInstance();
    // Picks up a music object that woke before the manager was made. The opposite order is handled
    // in musicScript::awake(), which fills the same handle.
    if (!music) music = musicScript::registry().first;
    int sum = 0;
    // Score keys count levels from 1 and star keys below count from 0: with 3 levels this reads
    // scores 1 to 3 and stars 0 to 2. A level without a stored score adds 0.
    for (int n = 1, last = GameData::totalLevel(); n <= last; ++n) sum += engine::Prefs::getInt(keys::levelScore(n), 0);
    gd->bestScore = sum;
    gd->levelPassed = engine::Prefs::getInt(keys::levelPassed, 0);
    // A switch that was never stored reads as 0, which the play methods take as on, so a first run
    // has sound.
    gd->isSoundOn = engine::Prefs::getInt(keys::sound, 0);
    gd->isSfxOn = engine::Prefs::getInt(keys::sfx, 0);
    initGameCenter();
    std::vector<int> stars;
    for (int i = 0, last = GameData::totalLevel(); i < last; ++i) stars.push_back(engine::Prefs::getInt(keys::levelStar(i), 0));
    // The list is built apart and replaces the old one whole, so running init() again does not
    // append a second set of stars.
    gd->lvStar = std::move(stars);
}

static musicScript* player(engine::GameObject* music) { return music ? music->getComponent<musicScript>() : nullptr; }

static std::shared_ptr<engine::AudioClip> loadClip(const std::string& name) {
    return engine::AudioClip::load("sound\\" + name);
}

void GameManager::playMusic(const std::string& str, bool isforce) {
    // Asking again for the current track leaves it running instead of restarting it; isforce skips
    // this test.
    if (!isforce && bgMusic && musicName == str) return;
    if (!music) return;
    auto clip = loadClip(str);
    if (GameData::getInstance()->isSoundOn != 0) return;
    // The old track must stop before the player is called. For a looping clip the player may hand
    // back the very source that bgMusic holds, and a stop after that would silence the new start.
    if (bgMusic) bgMusic->stop();
    musicScript* p = player(music.get());
    engine::AudioSource* src = p ? p->PlayAudioClip(clip, true) : nullptr;
    // A starts-with test: "bg1" passes, "mybg" does not. Only such names become the current
    // background track, which stopBGMusic() and the early return above refer to. While the switch
    // is off this point is not reached and musicName keeps its old value, which SoundCue compares
    // for its log line.
    if (str.rfind("bg", 0) == 0) {
        bgMusic = engine::Ref(src);
        musicName = str;
    }
}

// Returns the source that was started, or null when there is no music object, the effects switch
// is off or the player gave no source. Callers may use null as "did not sound", as SoundCue does.
engine::AudioSource* GameManager::playSfx(const std::string& str) {
    if (!music) return nullptr;
    auto clip = loadClip(str);
    if (GameData::getInstance()->isSfxOn != 0) return nullptr;
    musicScript* p = player(music.get());
    engine::AudioSource* src = p ? p->PlayAudioClip(clip, false) : nullptr;
    if (!src) return nullptr;
    auto it = sfxdic.find(str);
    // The effect is already sounding here; the mark only decides whether its source is recorded
    // too. Two plays of "click" in a row start two sources but add one handle to currentSFX.
    if (it != sfxdic.end() && it->second == 1) return src;
    currentSFX.emplace_back(src);
    sfxdic[str] = 1;
    // The walking sound gets a handle of its own, which stopMusic("walk") stops and drops besides
    // the source it finds by name.
    if (str == "walk") cWalk = engine::Ref(src);
    return src;
}

void GameManager::stopBGMusic() {
    if (!bgMusic) return;
    bgMusic->stop();
    // The handle stays set, so clearing the name is what lets playMusic() start the same track
    // again without isforce.
    musicName = "";
}

void GameManager::stopAllSFX() {
    // A handle can be empty by now, because musicScript::recycle() destroys old one-shot sources
    // without telling the manager.
    for (auto& s : currentSFX)
        if (s) s->stop();
    currentSFX.clear();
    sfxdic.clear();
}

// Answers from the mark that playSfx() sets. It stays 1 after the sound has run out, until
// stopMusic() with that name or stopAllSFX() clears it. find() is used so that asking adds no
// entry.
bool GameManager::isPlayingSfx(const std::string& str) {
    auto it = sfxdic.find(str);
    return it != sfxdic.end() && it->second == 1;
}

void GameManager::stopMusic(const std::string& name) {
    if (!music) return;
    for (engine::AudioSource* s : music->getComponentsInChildren<engine::AudioSource>()) {
        if (name.empty()) {
            s->stop();
            return;
        }
        // The clip is tested first because a source may hold none. The search ends at the first
        // source that matches, and the mark goes to 0 so that the next playSfx() of this name is
        // recorded again.
        if (s->clip() && s->clip()->name() == name) {
            s->stop();
            auto it = sfxdic.find(name);
            if (it != sfxdic.end()) it->second = 0;
            if (name == "walk" && cWalk) {
                cWalk->stop();
                cWalk.reset();
            }
            return;
        }
    }
}

void GameManager::toggleSound() { GameData::getInstance(); }
void GameManager::setToggleState() { noToggleSound = true; }

// --- leaderboards and achievements ---------------------------------------------------------

// Completions arrive in a later frame; one that outlives its manager (tests drop it) is
// ignored rather than creating a new one.
static bool alive(const GameManager* self) { return GameManager::hasInstance() && GameManager::getInstance() == self; }

void GameManager::initGameCenter() {
    // Without a social service nothing is started and isAuthored stays false.
    if (engine::SocialService* s = social())
        s->authenticate([self = this](bool ok) {
            if (alive(self)) self->HandleAuthenticated(ok);
        });
}

// A failed sign-in changes nothing. After a successful one the three loads are requested side by
// side, and none of them waits for another.
void GameManager::HandleAuthenticated(bool success) {
    if (!success) return;
    if (engine::SocialService* s = social()) {
        s->loadFriends([self = this](bool ok) {
            if (alive(self)) self->HandleFriendsLoaded(ok);
        });
        s->loadAchievements([self = this](std::vector<engine::Achievement> a) {
            if (alive(self)) self->HandleAchievementsLoaded(a);
        });
        s->loadAchievementDescriptions([self = this](std::vector<engine::AchievementDescription> d) {
            if (alive(self)) self->HandleAchievementDescriptionsLoaded(d);
        });
    }
    // Set once the loads have been requested, whatever they answer later; it stands for the
    // sign-in alone.
    isAuthored = true;
}

void GameManager::HandleFriendsLoaded(bool) {}
void GameManager::HandleAchievementsLoaded(const std::vector<engine::Achievement>&) {}
void GameManager::HandleAchievementDescriptionsLoaded(const std::vector<engine::AchievementDescription>&) {}
void GameManager::HandleProgressReported(bool) {}
void GameManager::HandleScoreReported(bool) {}

void GameManager::ReportProgress(const std::string& achievementId, double progress) {
    engine::SocialService* s = social();
    // Progress reported while signed out is dropped, not kept for a later sign-in.
    if (s && s->isSignedIn())
        s->reportProgress(achievementId, progress, [self = this](bool ok) {
            if (alive(self)) self->HandleProgressReported(ok);
        });
}

void GameManager::ShowAchievements() {
    engine::SocialService* s = social();
    if (s && s->isSignedIn()) s->showAchievements();
}

void GameManager::ReportScore(const std::string&, long long) {
    engine::log::info("submitting score to GC...");
    try {
        engine::SocialService* s = social();
        (void)(s && s->isSignedIn());
    } catch (...) {
    }
}

void GameManager::ShowLeaderboard() {
    engine::log::info("showLeaderboard");
    engine::SocialService* s = social();
    if (s && s->isSignedIn()) s->showLeaderboard();
}

void GameManager::showBanner() { engine::log::info("ShowBanner"); }
void GameManager::setBannerVisible(bool) { engine::log::info("BannerVisible"); }
void GameManager::showInterestitial() { engine::log::info(kInterstitialLog); }

}  // namespace game
