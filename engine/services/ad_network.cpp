/*
 * Turns raise calls on ad handles into queued work, so a handle's state change and its signal
 * happen together in one drain.
 */
#include "engine/services/ad_network.hpp"

namespace engine {

void AdHandle::post(std::function<void(AdHandle&)> fn) {
    // shared_from_this throws when no shared_ptr owns the handle, so nothing can be raised from a
    // constructor.
    std::shared_ptr<AdHandle> self = shared_from_this();
    queue_->post([self, fn = std::move(fn)] { fn(*self); });
}

void AdHandle::raiseLoaded() {
    post([](AdHandle& a) {
        a.loaded_ = true;
        a.loaded.emit();
    });
}

void AdHandle::raiseFailedToLoad(AdError error) {
    post([error](AdHandle& a) {
        a.loaded_ = false;
        a.failedToLoad.emit(error);
    });
}

void FullScreenAd::raiseClosed() {
    post([](AdHandle& a) { static_cast<FullScreenAd&>(a).closed.emit(); });
}

void RewardedAd::raiseEarnedReward(AdReward reward) {
    post([reward](AdHandle& a) { static_cast<RewardedAd&>(a).earnedReward.emit(reward); });
}

}  // namespace engine
