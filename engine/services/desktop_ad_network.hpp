#pragma once
// DesktopAdNetwork: the desktop build's ad network. Every ad "loads" after a short delay of
// unscaled time (so headless runs load after a fixed number of frames), delivered through
// the main-thread queue; interstitial and rewarded ads show as the engine's AdCard; a shown
// banner is a plain strip at its edge of the screen. Nothing is fetched from anywhere.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_card.hpp"
#include "engine/services/ad_network.hpp"

namespace engine {

class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr double kLoadDelay = 0.5;  // seconds from load() to the loaded event

    // autoCloseCards: cards close by themselves at their end (headless runs).
    DesktopAdNetwork(std::shared_ptr<MainThreadQueue> queue, bool autoCloseCards);

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    void update() override;
    void draw() override;
    void takePresses() override { card_.takePresses(); }
    bool showingFullScreen() const override { return card_.isOpen(); }
    AdCard& card() { return card_; }

    // Called by the handles.
    void scheduleLoad(const std::shared_ptr<AdHandle>& ad);
    void showCard(const std::shared_ptr<FullScreenAd>& ad, bool rewarded);

private:
    struct PendingLoad {
        std::weak_ptr<AdHandle> ad;
        double due;
    };
    struct Banner {
        std::weak_ptr<BannerAd> ad;
        AdPosition position;
    };
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<DesktopAdNetwork*> self_;  // handles see through it whether we still exist
    std::vector<PendingLoad> pending_;
    std::vector<Banner> banners_;
    AdCard card_;
    bool autoClose_;
};

}  // namespace engine
