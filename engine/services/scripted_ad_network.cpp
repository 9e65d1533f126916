#include "engine/services/scripted_ad_network.hpp"

namespace engine {

ScriptedAdNetwork* ScriptedAdNetwork::of(const std::weak_ptr<ScriptedAdNetwork*>& net) {
    auto p = net.lock();
    return p ? *p : nullptr;
}

void ScriptedAdNetwork::answerLoad(const std::weak_ptr<ScriptedAdNetwork*>& net, AdHandle& ad) {
    ScriptedAdNetwork* n = of(net);
    if (!n || !n->autoLoad) return;
    if (n->loadSucceeds)
        ad.raiseLoaded();
    else
        ad.raiseFailedToLoad(AdError{3, "no fill"});
}

void ScriptedBanner::load() {
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this);
}

void ScriptedInterstitial::load() {
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this);
}

void ScriptedInterstitial::show() {
    if (!isLoaded()) return;
    ++shows;
    setLoaded(false);
    raiseClosed();
}

void ScriptedRewarded::load() {
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this);
}

void ScriptedRewarded::show() {
    if (!isLoaded()) return;
    ++shows;
    setLoaded(false);
    ScriptedAdNetwork* n = ScriptedAdNetwork::of(net_);
    if (!n || n->rewardOnShow) raiseEarnedReward(n ? n->reward : AdReward{});
    raiseClosed();
}

void ScriptedAdNetwork::initialize(std::function<void()> done) {
    ++initializeCalls;
    queue_->post([done = std::move(done)] {
        if (done) done();
    });
}

std::shared_ptr<BannerAd> ScriptedAdNetwork::createBanner(const std::string& unitId, AdPosition) {
    banners_.push_back(std::make_shared<ScriptedBanner>(self_, queue_, unitId));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> ScriptedAdNetwork::createInterstitial(const std::string& unitId) {
    interstitials_.push_back(std::make_shared<ScriptedInterstitial>(self_, queue_, unitId));
    return interstitials_.back();
}

std::shared_ptr<RewardedAd> ScriptedAdNetwork::createRewarded(const std::string& unitId) {
    rewardeds_.push_back(std::make_shared<ScriptedRewarded>(self_, queue_, unitId));
    return rewardeds_.back();
}

int ScriptedAdNetwork::fullScreenShows() const {
    int n = 0;
    for (const auto& a : interstitials_) n += a->shows;
    for (const auto& a : rewardeds_) n += a->shows;
    return n;
}

}  // namespace engine
