#pragma once
// LocalSocialService: the desktop social service. The player is signed in at once (success);
// achievements and best scores are kept in memory for the session. The leaderboard and
// achievement screens are the game's: it installs a screen handler and draws its own
// overlay; without one, asking for a screen only writes an information line.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/main_thread_queue.hpp"
#include "engine/services/social_service.hpp"

namespace engine {

class LocalSocialService : public SocialService {
public:
    enum class Screen { Leaderboard, Achievements };
    explicit LocalSocialService(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

    void setScreenHandler(std::function<void(Screen)> handler) { screenHandler_ = std::move(handler); }
    long long bestScore(const std::string& leaderboardId) const;

    void authenticate(Done done) override;
    bool isSignedIn() const override { return signedIn_; }
    void loadFriends(Done done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) override;
    void reportProgress(const std::string& achievementId, double progress, Done done) override;
    void reportScore(const std::string& leaderboardId, long long score, Done done) override;
    void showAchievements() override;
    void showLeaderboard() override;

private:
    void show(Screen s, const char* what);
    std::shared_ptr<MainThreadQueue> queue_;
    std::function<void(Screen)> screenHandler_;
    std::map<std::string, double> progress_;
    std::map<std::string, long long> best_;
    bool signedIn_ = false;
};

}  // namespace engine
