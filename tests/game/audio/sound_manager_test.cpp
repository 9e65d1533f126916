// The sound manager and the music object: playing by name under the two switches, the effect
// registry, looping-source reuse, one-shot trimming, the start-up step and the back key.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/common/Localization.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/state/game_fixture.hpp"

using namespace gametest;
using engine::VoiceEvent;
using game::GameData;
using game::GameManager;

namespace {

// Fixture whose scenes differ in what they hold: level3, Game, LevelMenu and MainMenu each carry a
// music object, NoMusic holds only a localization object. The four with music double as the scene
// names of the back-key cases at the end, so renaming one here breaks those cases.
class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        addScene("level3", json::array({musicObject()}));
        addScene("Game", json::array({musicObject()}));
        addScene("LevelMenu", json::array({musicObject()}));
        addScene("MainMenu", json::array({musicObject(), {{"name", "PanelFade"}}}));
        addScene("NoMusic", json::array({localizationObject()}));
    }
    // Starts in a scene and runs its first frame, so the music object has started.
    GameManager* begin(const std::string& scene = "level3") {
        start();
        load(scene);
        frames(1);
        return GameManager::getInstance();
    }
    // Counts the audio sources sitting on the music object, which is how the tests see whether a
    // sound made a new source or reused one. A music object must exist, because the result of the
    // search is used directly.
    static size_t sourcesOnMusic() {
        return engine::GameObject::find("music")->getComponents<engine::AudioSource>().size();
    }
    static game::musicScript* player() { return engine::GameObject::find("music")->getComponent<game::musicScript>(); }
};

TEST_F(SoundManagerTest, EffectsMutedPlayNothingAndRegisterNothing) {
    GameManager* gm = begin();
    // The value works opposite to the field's name: 1 mutes effects, just as isSoundOn = 1 mutes
    // music in a later test.
    GameData::getInstance()->isSfxOn = 1;
    EXPECT_EQ(gm->playSfx("click"), nullptr);
    EXPECT_FALSE(gm->isPlayingSfx("click"));
    EXPECT_EQ(sourcesOnMusic(), 0u);
    // A frame runs before the timeline is counted, so a voice event that arrives late would still
    // be caught.
    frames(1);
    EXPECT_EQ(timelineCount("click", VoiceEvent::Play), 0);
}

TEST_F(SoundManagerTest, SecondPlayingOfAnEffectSoundsButOnlyTheFirstIsStopped) {
    GameManager* gm = begin();
    engine::AudioSource* first = gm->playSfx("push");
    engine::AudioSource* second = gm->playSfx("push");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Both playings sound on their own source, but the registry keeps one entry for the name, the
    // source that played first. That is why stopAllSFX below reaches the first and not the second.
    ASSERT_EQ(gm->currentSFX.size(), 1u);
    EXPECT_EQ(gm->currentSFX[0].get(), first);
    EXPECT_TRUE(gm->isPlayingSfx("push"));
    gm->stopAllSFX();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(gm->currentSFX.empty());
    // The answer is no although the second source is still sounding: a playing outside the
    // registry does not count.
    EXPECT_FALSE(gm->isPlayingSfx("push"));
    frames(1);
    EXPECT_EQ(timelineCount("push", VoiceEvent::Play), 2);
    EXPECT_EQ(timelineCount("push", VoiceEvent::Stop), 1);
}

// A clip that cannot be found must leave no trace: no name in sfxdic and no idle source on the
// music object.
TEST_F(SoundManagerTest, MissingClipReturnsNoneAndLeavesTheRegistry) {
    GameManager* gm = begin();
    EXPECT_EQ(gm->playSfx("no_such_sound"), nullptr);
    EXPECT_TRUE(gm->sfxdic.empty());
    EXPECT_EQ(sourcesOnMusic(), 0u);
}

TEST_F(SoundManagerTest, MusicIsReusedRestartedOnlyWhenForcedOrStopped) {
    GameManager* gm = begin();
    gm->playMusic("bgmusic", false);
    engine::AudioSource* bg = gm->bgMusic.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(gm->musicName, "bgmusic");
    EXPECT_TRUE(bg->loop());

    // Current music: nothing happens, even when its source was stopped behind its back.
    bg->stop();
    // musicName still says bgmusic, and an unforced request for the current name is dropped
    // without looking at whether the source is sounding.
    gm->playMusic("bgmusic", false);
    EXPECT_FALSE(bg->isPlaying());

    // Forced: the same looping source starts again.
    gm->playMusic("bgmusic", true);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(sourcesOnMusic(), 1u);

    // Stopping through the manager clears musicName but keeps the source in bgMusic. The unforced
    // request that follows therefore counts as new music and starts again on the same source
    // instead of adding one.
    gm->stopBGMusic();
    EXPECT_EQ(gm->musicName, "");
    EXPECT_FALSE(bg->isPlaying());
    gm->playMusic("bgmusic", false);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(gm->bgMusic.get(), bg);
    EXPECT_EQ(sourcesOnMusic(), 1u);
    frames(1);
    // Three starts: the first request, the forced one and the one after stopBGMusic. The unforced
    // request for music already current adds none.
    EXPECT_EQ(timelineCount("bgmusic", VoiceEvent::Play), 3);
}

TEST_F(SoundManagerTest, MusicMutedPlaysNothingAndKeepsTheCurrentMusic) {
    GameManager* gm = begin();
    gm->playMusic("bgmusic", false);
    engine::AudioSource* bg = gm->bgMusic.get();
    GameData::getInstance()->isSoundOn = 1;
    // Forced on purpose: the mute switch wins over force, and the refused request replaces neither
    // the source nor the name in force.
    gm->playMusic("walk", true);
    EXPECT_EQ(gm->bgMusic.get(), bg);
    EXPECT_EQ(gm->musicName, "bgmusic");
    EXPECT_EQ(sourcesOnMusic(), 1u);
}

// Looping music outside the background slot sets neither bgMusic nor musicName, so stopBGMusic
// passes it by and it has to be stopped by its own name.
TEST_F(SoundManagerTest, MusicNotNamedBgLoopsButIsNotTheBackgroundMusic) {
    GameManager* gm = begin();
    gm->playMusic("walk", false);
    EXPECT_FALSE(gm->bgMusic);
    EXPECT_EQ(gm->musicName, "");
    auto sources = engine::GameObject::find("music")->getComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0]->loop());
    gm->stopBGMusic();
    EXPECT_TRUE(sources[0]->isPlaying());
    gm->stopMusic("walk");
    EXPECT_FALSE(sources[0]->isPlaying());
}

TEST_F(SoundManagerTest, StopMusicByNameClearsTheRegistryEntryAndTheWalkSource) {
    GameManager* gm = begin();
    engine::AudioSource* walk = gm->playSfx("walk");
    // The effect named walk is also held in cWalk, so stopping it has to clear two places, the
    // registry entry and this reference.
    ASSERT_EQ(gm->cWalk.get(), walk);
    gm->stopMusic("walk");
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_FALSE(gm->cWalk);
    // The entry stays in the map with the value 0. Reading it with at() would throw if the stop
    // had erased the key.
    EXPECT_EQ(gm->sfxdic.at("walk"), 0);
    EXPECT_FALSE(gm->isPlayingSfx("walk"));
}

TEST_F(SoundManagerTest, TheThirtyFirstOneShotTrimsTheFifteenOldestWithinATenth) {
    GameManager* gm = begin();
    frames(1);
    for (int i = 0; i < 30; ++i) gm->playSfx("click");
    // Thirty one-shots stay in the list even after more frames than the trimming below needs, so
    // thirty is still within the limit.
    frames(8);
    EXPECT_EQ(player()->asgroups.size(), 30u);
    // A Ref reads as empty once its source is destroyed, which lets the test ask about the oldest
    // one-shot after the trim. The sixteenth can be a raw pointer because it is expected to
    // survive.
    const engine::Ref<engine::AudioSource> oldest(player()->asgroups.front().get());
    engine::AudioSource* sixteenth = player()->asgroups[15].get();
    gm->playSfx("click");
    // The trim is delayed: right after the call all 31 are still listed. Later 31 - 15 = 16
    // remain, and the one-shot that was at index 15 has become the front.
    EXPECT_EQ(player()->asgroups.size(), 31u);
    frames(7);  // a little over 0.1 s
    EXPECT_EQ(player()->asgroups.size(), 16u);
    EXPECT_EQ(sourcesOnMusic(), 16u);
    EXPECT_EQ(player()->asgroups.front().get(), sixteenth);
    EXPECT_FALSE(oldest) << "the oldest one-shot is among the fifteen trimmed";
    // The registered first "click" was among the trimmed: stopping all skips it.
    gm->stopAllSFX();
}

// The manager does not look for the music object in whatever scene is loaded when it starts:
// the object tells it when it wakes, before or after the start-up.
TEST_F(SoundManagerTest, WithoutAMusicObjectNothingPlaysUntilOneWakes) {
    start();
    load("NoMusic");
    frames(1);
    GameManager* gm = GameManager::getInstance();
    EXPECT_EQ(gm->playSfx("click"), nullptr);
    gm->playMusic("bgmusic", false);
    // A request made without a music object is not remembered as current music, so the name stays
    // empty.
    EXPECT_EQ(gm->musicName, "");
    load("level3");
    // No frame runs between the load and this check, so the object must have made itself known to
    // the manager during the load.
    EXPECT_EQ(gm->music.get(), engine::GameObject::find("music"));
    EXPECT_NE(gm->playSfx("click"), nullptr);
}

TEST_F(SoundManagerTest, StartUpReadsTheStoreAndAsksNothingOfTheScene) {
    start();
    engine::Prefs::setInt(game::keys::levelPassed, 4);
    engine::Prefs::setInt(game::keys::sfx, 1);
    load("level3");
    GameManager* gm = GameManager::getInstance();
    // The scene level3 has no Localization object, so a start-up that looked up any text would
    // leave this warning in the log.
    EXPECT_EQ(engine::log::count("An instance of Localization is needed", engine::log::Level::Warning), 0);
    EXPECT_EQ(GameData::getInstance()->levelPassed, 4);
    EXPECT_EQ(GameData::getInstance()->isSfxOn, 1);
    EXPECT_EQ(gm->music.get(), engine::GameObject::find("music"));
}

TEST_F(SoundManagerTest, FirstLookupTakesTheFirstLanguageAndStartUpSignsIn) {
    start();
    load("NoMusic");
    GameManager* gm = GameManager::getInstance();
    EXPECT_EQ(game::Localization::Get("btnStart"), "Play");
    ASSERT_NE(game::Localization::Instance()->CurrentData, nullptr);
    EXPECT_FALSE(gm->isAuthored);
    frames(1);  // the sign-in completes through the main-thread queue
    EXPECT_TRUE(gm->isAuthored);
    gm->init();
    // One call comes from the manager's own start-up and one from the explicit init() above, so
    // init() signs in again even when already signed in.
    EXPECT_EQ(scriptedSocial()->authenticateCalls, 2);
}

// Game brings a music object of its own. The survivor must be the very object from level3 with its
// music still sounding, and it lives outside the active scene, so that scene's root list should
// hold no object named music.
TEST_F(SoundManagerTest, FirstMusicObjectSurvivesLoadsAndLaterCopiesGo) {
    GameManager* gm = begin("level3");
    engine::GameObject* music = engine::GameObject::find("music");
    gm->playMusic("bgmusic", false);
    load("Game");
    frames(2);
    EXPECT_EQ(engine::GameObject::find("music"), music);
    int copies = 0;
    engine_->scenes().activeScene()->rootObjects();
    for (engine::GameObject* g : engine_->scenes().activeScene()->rootObjects())
        if (g->name() == "music") ++copies;
    EXPECT_EQ(copies, 0);
    EXPECT_TRUE(gm->bgMusic->isPlaying());
}

// One back-key case: the scene the key is pressed in and the scene expected to be active
// afterwards. Equal names mean that the key does not leave the scene.
struct SoundBackCase {
    const char* scene;
    const char* after;
    int missingExit;  // error lines about "exit" without a receiver
};
// GoogleTest picks this up to show a failing case by its scene name instead of as raw bytes.
void PrintTo(const SoundBackCase& c, std::ostream* os) { *os << c.scene; }
// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SoundManagerBack : public SoundManagerTest, public ::testing::WithParamInterface<SoundBackCase> {};

TEST_P(SoundManagerBack, BackKeyStepsBackByTheSceneName) {
    const SoundBackCase& c = GetParam();
    GameManager* gm = begin(c.scene);
    engine::AudioSource* fx = gm->playSfx("explosion");
    // Cleared after the set-up so that the counts below cover only what the key press logs.
    engine::log::clear();
    // Time is frozen first to show that the back key works in a paused game and sets the scale
    // back to 1.
    engine::Time::setTimeScale(0.0);
    pressBack();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_EQ(engine_->scenes().activeSceneName(), c.after);
    EXPECT_EQ(engine::log::count(c.scene, engine::log::Level::Info), 1);
    EXPECT_EQ(engine::log::count("exit", engine::log::Level::Error), c.missingExit);
    bool leaves = std::string(c.scene) != c.after;
    // Effects are cleared exactly when the scene changes. Game goes to LevelMenu and empties the
    // registry; level3 stays where it is and its explosion keeps sounding.
    EXPECT_EQ(gm->currentSFX.empty(), leaves);
    if (!leaves) {
        EXPECT_TRUE(fx->isPlaying());
    }
}

// The scene name becomes part of each test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(From, SoundManagerBack,
                         ::testing::Values(SoundBackCase{"Game", "LevelMenu", 0}, SoundBackCase{"LevelMenu", "MainMenu", 0},
                                           SoundBackCase{"MainMenu", "MainMenu", 1}, SoundBackCase{"level3", "level3", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
