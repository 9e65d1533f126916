/*
 * Answers social requests from memory. Each request works out its result at once, changing the
 * maps if the player is signed in, and posts only the callback, so callers get their answer at a
 * drain and never inside their own call. An empty callback is accepted.
 */
#include "engine/services/local_social_service.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

void LocalSocialService::authenticate(Done done) {
    signedIn_ = true;
    queue_->post([done = std::move(done)] {
        if (done) done(true);
    });
}

void LocalSocialService::loadFriends(Done done) {
    // Fixed at the time of the call: signing in before the drain does not turn this answer into a
    // success.
    bool ok = signedIn_;
    queue_->post([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalSocialService::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    std::vector<Achievement> list;
    for (const auto& [id, p] : progress_) list.push_back({id, p, p >= 100.0});
    queue_->post([list = std::move(list), done = std::move(done)] {
        if (done) done(list);
    });
}

void LocalSocialService::loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) {
    queue_->post([done = std::move(done)] {
        if (done) done({});
    });
}

void LocalSocialService::reportProgress(const std::string& achievementId, double progress, Done done) {
    bool ok = signedIn_;
    // Progress is clamped and never goes down: after 60, a report of 40 keeps 60 and one of 150
    // stores 100.
    if (ok) progress_[achievementId] = std::max(progress_[achievementId], std::clamp(progress, 0.0, 100.0));
    queue_->post([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalSocialService::reportScore(const std::string& leaderboardId, long long score, Done done) {
    bool ok = signedIn_;
    if (ok) {
        auto it = best_.find(leaderboardId);
        // The first score is stored whatever its value, even a negative one; later ones must be
        // strictly higher.
        if (it == best_.end() || score > it->second) best_[leaderboardId] = score;
    }
    queue_->post([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

long long LocalSocialService::bestScore(const std::string& leaderboardId) const {
    auto it = best_.find(leaderboardId);
    // A board without a score also gives 0, so 0 does not prove that one was reported.
    return it == best_.end() ? 0 : it->second;
}

void LocalSocialService::show(Screen s, const char* what) {
    if (screenHandler_)
        screenHandler_(s);
    else
        log::info(std::string("no screen installed for the ") + what);
}

void LocalSocialService::showAchievements() { show(Screen::Achievements, "achievements"); }
void LocalSocialService::showLeaderboard() { show(Screen::Leaderboard, "leaderboard"); }

}  // namespace engine
