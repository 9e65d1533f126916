/*
 * Connects a scene's buttons and events to the ad manager that lives across scenes. start
 * subscribes to the current banner and rewarded handles, ShowRewardedAd adds a reward subscription
 * for the ad about to be shown, and onDestroy removes them all. subs_ records each one with its
 * handle, id and kind, so that none is made twice and each is removed from the right event.
 * Handles are held weakly, so this list does not keep a replaced ad alive.
 */
#include "game/services/AdsManager.hpp"

#include <climits>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/services/ad_network.hpp"
#include "game/services/AdmobAdsManager.hpp"
#include "game/shop/CoinText.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
    t.field("OnRewardFailedToLoad", &AdsManager::OnRewardFailedToLoad);
    t.field("OnRewardEarned", &AdsManager::OnRewardEarned);
    t.message("RequestBanner", &AdsManager::RequestBanner);
    t.message("ShowBanner", &AdsManager::ShowBanner);
    t.message("HideBanner", &AdsManager::HideBanner);
    t.message("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    t.message("ShowRewardedAd", &AdsManager::ShowRewardedAd);
}

// An expired entry locks to null and so does not match a live ad.
bool AdsManager::watching(const std::shared_ptr<engine::AdHandle>& ad, Subscription::Kind kind) const {
    for (const auto& s : subs_)
        if (s.kind == kind && s.ad.lock() == ad) return true;
    return false;
}

void AdsManager::start() {
    AdmobAdsManager* m = AdmobAdsManager::Instance();
    if (!m) return;
    if (const auto& banner = m->banner(); banner && !watching(banner, Subscription::Loaded))
        subs_.push_back({banner, banner->loaded.subscribe([this] { HandleOnAdLoaded(); }), Subscription::Loaded});
    // Only the rewarded ad current now is watched for load failures; later ones are not.
    if (const auto& rewarded = m->rewarded(); rewarded && !watching(rewarded, Subscription::Failed))
        subs_.push_back({rewarded, rewarded->failedToLoad.subscribe([this](engine::AdError) { HandleRewardedAdFailedToLoad(); }),
                         Subscription::Failed});
}

void AdsManager::onDestroy() {
    for (const auto& s : subs_) {
        auto ad = s.ad.lock();
        // The handle is gone, and its event lists with it.
        if (!ad) continue;
        // earnedReward is reached through RewardedAd, not the base handle, hence the cast for that
        // kind.
        if (s.kind == Subscription::Loaded) ad->loaded.unsubscribe(s.id);
        else if (s.kind == Subscription::Failed) ad->failedToLoad.unsubscribe(s.id);
        else if (auto* r = dynamic_cast<engine::RewardedAd*>(ad.get())) r->earnedReward.unsubscribe(s.id);
    }
    subs_.clear();
}

void AdsManager::RequestBanner() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->BannerRequest();
}
void AdsManager::ShowBanner() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->ShowBanner();
}
void AdsManager::HideBanner() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->HideBanner();
}
void AdsManager::ShowInterstitialAd() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->ShowInterstitialAd();
}

void AdsManager::ShowRewardedAd() {
    AdmobAdsManager* m = AdmobAdsManager::Instance();
    if (!m) return;
    // Subscribe before showing: the manager replaces its rewarded handle inside ShowRewardedAd, so
    // afterwards rewarded() would give the next ad.
    if (const auto& rewarded = m->rewarded(); rewarded && !watching(rewarded, Subscription::Reward))
        subs_.push_back({rewarded, rewarded->earnedReward.subscribe([this](engine::AdReward) { HandleUserEarnedReward(); }),
                         Subscription::Reward});
    m->ShowRewardedAd();
}

void AdsManager::HandleOnAdLoaded() {
    engine::log::info("Banner is loaded");
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->ShowBanner();
}

void AdsManager::HandleRewardedAdFailedToLoad() { OnRewardFailedToLoad.invoke(); }

void AdsManager::HandleUserEarnedReward() {
    // Listeners run before the coins are saved, so they still see the old balance.
    OnRewardEarned.invoke();
    engine::log::info("Finish reward");
    // The saved balance, not the in-memory count, which may not have been loaded yet.
    const long long coins = static_cast<long long>(engine::Prefs::getInt(keys::coins, 0)) + kReward;
    // Clamped between kReward and INT_MAX: a saved -50 gives -30 and is raised to 20, while
    // 2147483640 + 20 would not fit an int and becomes 2147483647.
    CoinText::saveCoins(static_cast<int>(std::min<long long>(std::max<long long>(coins, kReward), INT_MAX)));
}

}  // namespace game
