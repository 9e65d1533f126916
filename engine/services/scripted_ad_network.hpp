#pragma once
// ScriptedAdNetwork: an ad network for tests and headless runs. Loads succeed (or fail, by
// the network's settings) as soon as they are asked for, delivered at the next drain; a
// test can also raise any event itself on a handle. A shown rewarded ad pays its reward and
// closes unless rewardOnShow is off. The network keeps every handle it made, for inspection.
// Input scripts drive it through `ad` actions (runCommand): per kind of ad, loads that
// succeed, fail or wait; rewards on or off; shown ads that stay up until closed.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_network.hpp"

namespace engine {

class ScriptedAdNetwork;

// What every scripted handle keeps: the network that made it (a handle may outlive its
// network) and how often it was asked to load.
template <class Base>
class ScriptedAd : public Base {
public:
    ScriptedAd(std::weak_ptr<ScriptedAdNetwork*> net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        Base(std::move(q), std::move(id)), net_(std::move(net)) {}
    int loads = 0;

protected:
    std::weak_ptr<ScriptedAdNetwork*> net_;
};

class ScriptedBanner : public ScriptedAd<BannerAd> {
public:
    using ScriptedAd::ScriptedAd;
    void load() override;
};

class ScriptedInterstitial : public ScriptedAd<InterstitialAd> {
public:
    using ScriptedAd::ScriptedAd;
    void load() override;
    void show() override;
    int shows = 0;
};

class ScriptedRewarded : public ScriptedAd<RewardedAd> {
public:
    using ScriptedAd::ScriptedAd;
    void load() override;
    void show() override;
    int shows = 0;
};

enum class AdKind { Banner, Interstitial, Rewarded };

class ScriptedAdNetwork : public AdNetwork {
public:
    enum class LoadAnswer { Fill, NoFill, Hold };

    explicit ScriptedAdNetwork(std::shared_ptr<MainThreadQueue> queue) :
        queue_(std::move(queue)), self_(std::make_shared<ScriptedAdNetwork*>(this)) {}

    bool autoLoad = true;      // a load answers by itself; off: the test raises the result
    bool loadSucceeds = true;  // the automatic answer
    bool rewardOnShow = true;
    bool stayOpen = false;     // a shown full-screen ad waits for closeOpenAd()
    AdReward reward;
    // Per kind, overriding autoLoad and loadSucceeds for that kind once set.
    std::optional<LoadAnswer> answers[3];
    int initializeCalls = 0;

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    const std::vector<std::shared_ptr<ScriptedBanner>>& banners() const { return banners_; }
    const std::vector<std::shared_ptr<ScriptedInterstitial>>& interstitials() const { return interstitials_; }
    const std::vector<std::shared_ptr<ScriptedRewarded>>& rewardeds() const { return rewardeds_; }
    int fullScreenShows() const;

    // An input script's `ad` command, already checked by checkAdCommand(); logs what it did.
    void runCommand(const std::vector<std::string>& words);
    // Closes the full-screen ad that is up (paying a rewarded one first when rewards are on).
    void closeOpenAd();
    bool showingFullScreen() const override { return static_cast<bool>(open_.lock()); }
    // An ad that stays up covers the game as a real one does: no press or key gets past it.
    void takePresses() override;
    // Every ad made so far, for the run report.
    nlohmann::json reportJson() const;

private:
    friend class ScriptedBanner;
    friend class ScriptedInterstitial;
    friend class ScriptedRewarded;
    static void answerLoad(const std::weak_ptr<ScriptedAdNetwork*>& net, AdHandle& ad, AdKind kind);
    // A shown full-screen ad: closes at once, or stays up when stayOpen is set.
    static void shown(const std::weak_ptr<ScriptedAdNetwork*>& net, FullScreenAd& ad, bool rewarded);
    static ScriptedAdNetwork* of(const std::weak_ptr<ScriptedAdNetwork*>& net);

    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<std::shared_ptr<ScriptedBanner>> banners_;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials_;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewardeds_;
    std::shared_ptr<ScriptedAdNetwork*> self_;
    std::weak_ptr<FullScreenAd> open_;
    bool openRewarded_ = false;
};

}  // namespace engine
