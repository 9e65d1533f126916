#pragma once
// ScriptedAdNetwork: an ad network for tests and headless runs. Loads succeed (or fail, by
// the network's settings) as soon as they are asked for, delivered at the next drain; a
// test can also raise any event itself on a handle. A shown rewarded ad pays its reward and
// closes unless rewardOnShow is off. The network keeps every handle it made, for inspection.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_network.hpp"

namespace engine {

class ScriptedAdNetwork;

class ScriptedBanner : public BannerAd {
public:
    ScriptedBanner(std::weak_ptr<ScriptedAdNetwork*> net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        BannerAd(std::move(q), std::move(id)), net_(std::move(net)) {}
    void load() override;
    int loads = 0;

private:
    std::weak_ptr<ScriptedAdNetwork*> net_;  // a handle may outlive its network
};

class ScriptedInterstitial : public InterstitialAd {
public:
    ScriptedInterstitial(std::weak_ptr<ScriptedAdNetwork*> net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        InterstitialAd(std::move(q), std::move(id)), net_(std::move(net)) {}
    void load() override;
    void show() override;
    int loads = 0;
    int shows = 0;

private:
    std::weak_ptr<ScriptedAdNetwork*> net_;  // a handle may outlive its network
};

class ScriptedRewarded : public RewardedAd {
public:
    ScriptedRewarded(std::weak_ptr<ScriptedAdNetwork*> net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        RewardedAd(std::move(q), std::move(id)), net_(std::move(net)) {}
    void load() override;
    void show() override;
    int loads = 0;
    int shows = 0;

private:
    std::weak_ptr<ScriptedAdNetwork*> net_;  // a handle may outlive its network
};

class ScriptedAdNetwork : public AdNetwork {
public:
    explicit ScriptedAdNetwork(std::shared_ptr<MainThreadQueue> queue) :
        queue_(std::move(queue)), self_(std::make_shared<ScriptedAdNetwork*>(this)) {}

    bool autoLoad = true;      // a load answers by itself; off: the test raises the result
    bool loadSucceeds = true;  // the automatic answer
    bool rewardOnShow = true;
    AdReward reward;
    int initializeCalls = 0;

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    const std::vector<std::shared_ptr<ScriptedBanner>>& banners() const { return banners_; }
    const std::vector<std::shared_ptr<ScriptedInterstitial>>& interstitials() const { return interstitials_; }
    const std::vector<std::shared_ptr<ScriptedRewarded>>& rewardeds() const { return rewardeds_; }
    int fullScreenShows() const;

private:
    friend class ScriptedBanner;
    friend class ScriptedInterstitial;
    friend class ScriptedRewarded;
    static void answerLoad(const std::weak_ptr<ScriptedAdNetwork*>& net, AdHandle& ad);
    static ScriptedAdNetwork* of(const std::weak_ptr<ScriptedAdNetwork*>& net);

    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<std::shared_ptr<ScriptedBanner>> banners_;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials_;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewardeds_;
    std::shared_ptr<ScriptedAdNetwork*> self_;
};

}  // namespace engine
