/*
 * Creates, loads and shows the banner, interstitial and rewarded ads through the engine's ad
 * network. awake claims the single running slot, settles the unit ids and then makes the first
 * requests. The banner handle is created once and reloaded, its load state fed back by two
 * subscriptions, while interstitial and rewarded handles are replaced on each request. Requests
 * return early when there is no network.
 */
#include "game/services/AdmobAdsManager.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services_module.hpp"
#include "game/state/Settings.hpp"

namespace game {

namespace {
struct Running {
    engine::Ref<AdmobAdsManager> ref;
};
engine::Ref<AdmobAdsManager>& running() { return engine::CoreContext::running<Running>().ref; }
}  // namespace

AdmobAdsManager* AdmobAdsManager::Instance() { return running().get(); }

namespace {
engine::AdNetwork* network() {
    engine::ServicesModule* s = engine::ServicesModule::current();
    return s ? &s->ads() : nullptr;
}
}  // namespace

void AdmobAdsManager::describe(engine::TypeBuilder<AdmobAdsManager>& t) {
    t.field("TestMode", &AdmobAdsManager::TestMode);
    t.field("BannerIsLoaded", &AdmobAdsManager::BannerIsLoaded);
    t.field("_bannerId", &AdmobAdsManager::_bannerId);
    t.field("_interstitialId", &AdmobAdsManager::_interstitialId);
    t.field("_rewardId", &AdmobAdsManager::_rewardId);
    t.field("BannerIsShowed", &AdmobAdsManager::BannerIsShowed);
    t.field("AttemptsCount", &AdmobAdsManager::AttemptsCount);
    t.message("BannerRequest", &AdmobAdsManager::BannerRequest);
    t.message("ShowBanner", &AdmobAdsManager::ShowBanner);
    t.message("HideBanner", &AdmobAdsManager::HideBanner);
    t.message("InterstitialRequest", &AdmobAdsManager::InterstitialRequest);
    t.message("ShowInterstitialAd", &AdmobAdsManager::ShowInterstitialAd);
    t.message("RewardRequest", &AdmobAdsManager::RewardRequest);
    t.message("ShowRewardedAd", &AdmobAdsManager::ShowRewardedAd);
}

void AdmobAdsManager::awake() {
    BannerIsLoaded = false;
    // A duplicate leaves before it claims the slot or requests an ad, and its onDestroy then
    // returns early because Instance() is not this.
    if (Instance() && Instance() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    const Settings& s = Settings::get();
    if (s.adTestMode) TestMode = *s.adTestMode;
    // The ids must be final before the requests below, since each handle is created with its id.
    if (TestMode) {
        _bannerId = s.adTestBannerId;
        _interstitialId = s.adTestInterstitialId;
        _rewardId = s.adTestRewardId;
    }
    running() = engine::Ref(this);
    BannerRequest();
    HideBanner();
    InterstitialRequest();
    RewardRequest();
    engine::GameObject::dontDestroyOnLoad(&gameObject());
}

void AdmobAdsManager::onDestroy() {
    if (Instance() != this) return;
    running().reset();
    // The callbacks capture this, and others can hold the shared banner handle longer than this
    // object lives.
    if (banner_) {
        banner_->loaded.unsubscribe(loadedSub_);
        banner_->failedToLoad.unsubscribe(failedSub_);
        banner_->hide();
    }
}

void AdmobAdsManager::loadBanner() {
    // Set before load(), so that a result reported during the call is not overwritten afterwards.
    bannerLoading_ = true;
    lastBannerLoad_ = engine::Time::unscaledTime();
    banner_->load();
}

void AdmobAdsManager::BannerRequest() {
    engine::AdNetwork* net = network();
    if (!net) return;
    if (!banner_) {
        banner_ = net->createBanner(_bannerId, engine::AdPosition::Bottom);
        loadBanner();
        loadedSub_ = banner_->loaded.subscribe([this] { HandleOnAdLoaded(); });
        failedSub_ = banner_->failedToLoad.subscribe([this](engine::AdError e) { HandleOnAdFailedToLoad(e); });
        return;
    }
    if (BannerIsLoaded || bannerLoading_) return;
    // After an attempt at 10.0 s, a request at 10.4 s is dropped and one at 11.0 s loads.
    if (engine::Time::unscaledTime() - lastBannerLoad_ < kBannerRetry) return;
    loadBanner();
}

void AdmobAdsManager::HandleOnAdLoaded() {
    engine::log::info("Banner Loaded event");
    bannerLoading_ = false;
    BannerIsLoaded = true;
}

void AdmobAdsManager::HandleOnAdFailedToLoad(const engine::AdError&) {
    engine::log::info("Failde load banner");
    bannerLoading_ = false;
    BannerIsLoaded = false;
    // Loads at once if the failed attempt took kBannerRetry or longer; a quicker failure waits for
    // a later request.
    BannerRequest();
}

void AdmobAdsManager::ShowBanner() {
    if (banner_) banner_->show();
    BannerIsShowed = true;
}

void AdmobAdsManager::HideBanner() {
    if (banner_) banner_->hide();
    BannerIsShowed = false;
}

void AdmobAdsManager::InterstitialRequest() {
    engine::AdNetwork* net = network();
    if (!net) return;
    interstitial_ = net->createInterstitial(_interstitialId);
    interstitial_->load();
}

void AdmobAdsManager::ShowInterstitialAd() {
    // One ad per two requests: the first request after a shown one only counts.
    if (AttemptsCount <= 0) {
        ++AttemptsCount;
        return;
    }
    // An ad that is not ready is replaced as well and the count still returns to 0, so the next
    // request again just counts.
    if (interstitial_ && interstitial_->isLoaded()) interstitial_->show();
    InterstitialRequest();
    AttemptsCount = 0;
}

void AdmobAdsManager::RewardRequest() {
    engine::AdNetwork* net = network();
    if (!net) return;
    rewarded_ = net->createRewarded(_rewardId);
    rewarded_->load();
}

void AdmobAdsManager::ShowRewardedAd() {
    // The handle is replaced straight after show(), so a listener for the reward must subscribe
    // before this method is called.
    if (rewarded_ && rewarded_->isLoaded()) rewarded_->show();
    RewardRequest();
}

}  // namespace game
