#pragma once
// ScriptedSocialService: a social service whose answers the test (or a headless run) sets.
// Each call records itself; its completion is posted to the main-thread queue at once, or,
// with holdCompletions, kept until release(). The sign-in state changes when the sign-in
// completion is delivered. By default everything succeeds.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/main_thread_queue.hpp"
#include "engine/services/social_service.hpp"

namespace engine {

class ScriptedSocialService : public SocialService {
public:
    explicit ScriptedSocialService(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

    bool authResult = true;
    bool friendsResult = true;
    bool progressResult = true;
    bool scoreResult = true;
    std::vector<Achievement> achievements;
    std::vector<AchievementDescription> descriptions;
    bool holdCompletions = false;

    // Posts the held completions (in call order).
    void release();
    void signOut() { signedIn_ = false; }

    int authenticateCalls = 0;
    int friendsCalls = 0;
    int achievementsShown = 0;
    int leaderboardShown = 0;
    std::vector<std::pair<std::string, double>> reportedProgress;
    std::vector<std::pair<std::string, long long>> reportedScores;

    void authenticate(Done done) override;
    bool isSignedIn() const override { return signedIn_; }
    void loadFriends(Done done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) override;
    void reportProgress(const std::string& achievementId, double progress, Done done) override;
    void reportScore(const std::string& leaderboardId, long long score, Done done) override;
    void showAchievements() override { ++achievementsShown; }
    void showLeaderboard() override { ++leaderboardShown; }

private:
    void complete(std::function<void()> fn);
    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<std::function<void()>> held_;
    bool signedIn_ = false;
};

}  // namespace engine
