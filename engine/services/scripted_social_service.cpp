/*
 * Every request takes its scripted answer when it is called and packs it with the caller's handler
 * into a closure for complete(), which posts it or holds it. Changing a result field later does
 * not affect requests already made. An empty handler is skipped on delivery.
 */
#include "engine/services/scripted_social_service.hpp"

namespace engine {

void ScriptedSocialService::complete(std::function<void()> fn) {
    if (holdCompletions)
        held_.push_back(std::move(fn));
    else
        queue_->post(std::move(fn));
}

// Leaves holdCompletions as it is, so requests made after this are still held while it is true.
void ScriptedSocialService::release() {
    for (auto& fn : held_) queue_->post(std::move(fn));
    held_.clear();
}

void ScriptedSocialService::authenticate(Done done) {
    ++authenticateCalls;
    bool result = authResult;
    complete([this, result, done = std::move(done)] {
        // Set before the handler runs, so isSignedIn() already agrees with the result it receives.
        // The closure uses this, so the service must still exist when it runs.
        signedIn_ = result;
        if (done) done(result);
    });
}

void ScriptedSocialService::loadFriends(Done done) {
    ++friendsCalls;
    bool result = friendsResult;
    complete([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void ScriptedSocialService::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    complete([list = achievements, done = std::move(done)] {
        if (done) done(list);
    });
}

void ScriptedSocialService::loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) {
    complete([list = descriptions, done = std::move(done)] {
        if (done) done(list);
    });
}

void ScriptedSocialService::reportProgress(const std::string& achievementId, double progress, Done done) {
    reportedProgress.emplace_back(achievementId, progress);
    bool result = progressResult;
    complete([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void ScriptedSocialService::reportScore(const std::string& leaderboardId, long long score, Done done) {
    reportedScores.emplace_back(leaderboardId, score);
    bool result = scoreResult;
    complete([result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace engine
