#pragma once
// AdmobAdsManager: the one ad manager of the process. The first one created keeps itself in
// Instance and survives scene loads; copies in later scenes remove themselves. It owns the
// three ad handles of the engine's ad network and makes every call into it: a banner that
// loads hidden at creation, an interstitial shown on every second request (AttemptsCount),
// and a rewarded ad. Interstitial and rewarded handles are replaced after every attempt to
// show them. In test mode the unit ids become the ad network's published test units, read
// from the settings file. Without an ad network every operation does nothing.
//
// A banner whose load failed is loaded again by the next BannerRequest() that comes at least
// kBannerRetry seconds (unscaled) after the last attempt, so the reload routine (every 5 s)
// and the scene's own requests retry, while the failure handler's immediate request does not
// spin a load a frame.
#include <memory>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class BannerAd;
class InterstitialAd;
class RewardedAd;
struct AdError;
}  // namespace engine

namespace game {

class AdmobAdsManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdmobAdsManager";
    static constexpr double kBannerRetry = 1.0;
    static void describe(engine::TypeBuilder<AdmobAdsManager>& t);

    bool TestMode = false;
    bool BannerIsLoaded = false;
    std::string _bannerId;
    std::string _interstitialId;
    std::string _rewardId;
    bool BannerIsShowed = false;
    int AttemptsCount = 0;
    // The running engine's manager (the first awake; later ones remove themselves).
    static AdmobAdsManager* Instance();

    void awake() override;
    void onDestroy() override;

    void BannerRequest();
    void ShowBanner();
    void HideBanner();
    void InterstitialRequest();
    void ShowInterstitialAd();
    void RewardRequest();
    void ShowRewardedAd();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const engine::AdError& error);

    const std::shared_ptr<engine::BannerAd>& banner() const { return banner_; }
    const std::shared_ptr<engine::InterstitialAd>& interstitial() const { return interstitial_; }
    const std::shared_ptr<engine::RewardedAd>& rewarded() const { return rewarded_; }

private:
    std::shared_ptr<engine::BannerAd> banner_;
    std::shared_ptr<engine::InterstitialAd> interstitial_;
    std::shared_ptr<engine::RewardedAd> rewarded_;
    int loadedSub_ = 0, failedSub_ = 0;
    bool bannerLoading_ = false;
    double lastBannerLoad_ = 0.0;
    void loadBanner();
};

}  // namespace game
