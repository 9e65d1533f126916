#pragma once
// AdsManager: a scene's link to the ad manager. Its operations are bound to buttons; it makes
// every banner load show the banner, raises OnRewardFailedToLoad when the rewarded ad it
// watches fails to load, and pays a watched rewarded ad: 20 coins on top of the saved balance,
// into the store and the coin count. Its subscriptions live on the ad manager's handles,
// which outlive the scene, so it removes them all when it is destroyed; a rewarded ad shown
// twice is watched once.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event_list.hpp"

namespace engine {
class AdHandle;
}

namespace game {

class AdsManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdsManager";
    static constexpr int kReward = 20;
    static void describe(engine::TypeBuilder<AdsManager>& t);

    engine::EventList OnRewardFailedToLoad;
    engine::EventList OnRewardEarned;

    void start() override;
    void onDestroy() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAd();
    void ShowRewardedAd();

    void HandleOnAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleUserEarnedReward();

private:
    struct Subscription {
        std::weak_ptr<engine::AdHandle> ad;
        int id;
        enum Kind { Loaded, Failed, Reward } kind;
    };
    std::vector<Subscription> subs_;
    bool watching(const std::shared_ptr<engine::AdHandle>& ad, Subscription::Kind kind) const;
};

}  // namespace game
