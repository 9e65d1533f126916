#pragma once
// AdNetwork and its ad handles: banner, interstitial and rewarded ads. A handle is made by
// its network, loads in the background and reports through its signals. Every event is
// posted to the services' MainThreadQueue and its handlers run at the next drain on the main
// thread, whatever thread raised it; the handle's state (isLoaded) changes right before its
// handlers run. Handles are shared: a shown ad stays alive until it is closed even if the
// game drops it. Implementations: ScriptedAdNetwork (tests, headless) and DesktopAdNetwork.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/main_thread_queue.hpp"
#include "engine/services/signal.hpp"

namespace engine {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

enum class AdPosition { Bottom, Top };

class AdHandle : public std::enable_shared_from_this<AdHandle> {
public:
    AdHandle(std::shared_ptr<MainThreadQueue> queue, std::string unitId) :
        queue_(std::move(queue)), unitId_(std::move(unitId)) {}
    virtual ~AdHandle() = default;

    const std::string& unitId() const { return unitId_; }
    bool isLoaded() const { return loaded_; }
    // Starts loading; the result arrives as loaded or failedToLoad.
    virtual void load() = 0;

    Signal<> loaded;
    Signal<AdError> failedToLoad;

    // Any thread: the event is delivered at the next drain.
    void raiseLoaded();
    void raiseFailedToLoad(AdError error);

protected:
    // Runs fn on the main thread at the next drain, keeping this handle alive until then.
    void post(std::function<void(AdHandle&)> fn);
    void setLoaded(bool l) { loaded_ = l; }

private:
    std::shared_ptr<MainThreadQueue> queue_;
    std::string unitId_;
    bool loaded_ = false;
};

class BannerAd : public AdHandle {
public:
    using AdHandle::AdHandle;
    virtual void show() { visible_ = true; }
    virtual void hide() { visible_ = false; }
    bool isVisible() const { return visible_; }

private:
    bool visible_ = false;
};

class FullScreenAd : public AdHandle {
public:
    using AdHandle::AdHandle;
    // Shows the ad over the game when it is loaded; does nothing otherwise. A shown ad is
    // used up: isLoaded() turns false.
    virtual void show() = 0;
    Signal<> closed;
    void raiseClosed();
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Raised only when the player watched the ad to its end.
    Signal<AdReward> earnedReward;
    void raiseEarnedReward(AdReward reward);
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // done runs at the next drain once the network is ready.
    virtual void initialize(std::function<void()> done) = 0;
    // The standard banner size; it shows nothing until it is loaded and shown.
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;

    // Frame hooks for networks that time their loads or draw their ads.
    virtual void update() {}
    virtual void draw() {}
    // At the Overlay press stage (device and scripted input have landed, nothing else has
    // seen it): a full-screen ad that is up takes every press and key of the frame.
    virtual void takePresses() {}
    // True while a full-screen ad covers the game.
    virtual bool showingFullScreen() const { return false; }
};

}  // namespace engine
