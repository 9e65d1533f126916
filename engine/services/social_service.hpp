#pragma once
// SocialService: the player's account with a games service: sign-in, friends, achievements,
// leaderboards. Every completion handler runs later, on the main thread, through the
// services' MainThreadQueue; never inside the call that asked for it. The screens are the
// service's own. Implementations: ScriptedSocialService (tests, headless runs) and
// LocalSocialService (desktop).
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Achievement {
    std::string id;
    double percentComplete = 0.0;
    bool completed = false;
};

struct AchievementDescription {
    std::string id;
    std::string title;
    std::string description;
    int points = 0;
};

class SocialService {
public:
    using Done = std::function<void(bool success)>;
    virtual ~SocialService() = default;

    virtual void authenticate(Done done) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void loadFriends(Done done) = 0;
    virtual void loadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;
    virtual void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) = 0;
    virtual void reportProgress(const std::string& achievementId, double progress, Done done) = 0;
    virtual void reportScore(const std::string& leaderboardId, long long score, Done done) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboard() = 0;
};

}  // namespace engine
