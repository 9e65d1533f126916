#pragma once
// GameManager: the sound manager and start-up step. Music and effects play by name through
// the music object's musicScript (which registers itself here when it wakes) and obey the two
// switches of GameData; init() loads the saved progress and switches from the preference
// store and starts the sign-in, and runs when the manager is made. Also carries the
// leaderboard operations and the advertising hooks. One per engine: made on first use, gone
// with the engine.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
struct Achievement;
struct AchievementDescription;
}

namespace game {

class GameManager {
public:
    // The running engine's manager (made and started now if it has none).
    static GameManager* getInstance();
    static bool hasInstance();

    engine::Ref<engine::GameObject> music;
    std::vector<engine::Ref<engine::AudioSource>> currentSFX;
    std::map<std::string, int> sfxdic;
    engine::Ref<engine::AudioSource> cWalk;
    engine::Ref<engine::AudioSource> bgMusic;
    std::string musicName;
    bool noToggleSound = false;
    bool isAuthored = false;

    void init();
    void playMusic(const std::string& str, bool isforce);
    engine::AudioSource* playSfx(const std::string& str);
    void stopBGMusic();
    void stopAllSFX();
    bool isPlayingSfx(const std::string& str);
    void stopMusic(const std::string& musicName);
    void toggleSound();
    void setToggleState();

    // Leaderboards and achievements.
    void initGameCenter();
    void HandleAuthenticated(bool success);
    void HandleFriendsLoaded(bool success);
    void HandleAchievementsLoaded(const std::vector<engine::Achievement>& achievements);
    void HandleAchievementDescriptionsLoaded(const std::vector<engine::AchievementDescription>& descriptions);
    void HandleProgressReported(bool success);
    void HandleScoreReported(bool success);
    void ReportProgress(const std::string& achievementId, double progress);
    void ShowAchievements();
    void ReportScore(const std::string& leaderboardId, long long score);
    void ShowLeaderboard();

    // Advertising hooks: log lines only.
    void showBanner();
    void setBannerVisible(bool isVisible);
    void showInterestitial();
    // The line showInterestitial() logs.
    static constexpr const char* kInterstitialLog = "ShowInter";

};

}  // namespace game
