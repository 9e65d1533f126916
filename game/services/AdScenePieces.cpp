/*
 * Turns a scene object's awake or start into a call on the ad network or the ad manager.
 * ReloadAdmobBanner alone keeps acting afterwards, by scheduling its own method again; the note
 * component has no behaviour.
 */
#include "game/services/AdScenePieces.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/services/services_module.hpp"
#include "game/services/AdmobAdsManager.hpp"

namespace game {

void InitAdmob::describe(engine::TypeBuilder<InitAdmob>&) {}

void InitAdmob::awake() {
    if (engine::ServicesModule* s = engine::ServicesModule::current()) s->ads().initialize([] {});
}

void MobInterAd::describe(engine::TypeBuilder<MobInterAd>&) {}

void MobInterAd::start() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->ShowInterstitialAd();
}

void QV_HideBanner::describe(engine::TypeBuilder<QV_HideBanner>&) {}

void QV_HideBanner::start() {
    if (AdmobAdsManager* m = AdmobAdsManager::Instance()) m->HideBanner();
}

void ReloadAdmobBanner::describe(engine::TypeBuilder<ReloadAdmobBanner>& t) {
    t.message("ReloadBanner", &ReloadAdmobBanner::ReloadBanner);
}

void ReloadAdmobBanner::start() { invoke("ReloadBanner", kFirstDelay); }

// Runs at about 1 s, 6 s, 11 s and so on after start, until a run finds the banner loaded or no
// manager; either ends the chain, since the next run is scheduled on the last line.
void ReloadAdmobBanner::ReloadBanner() {
    AdmobAdsManager* m = AdmobAdsManager::Instance();
    if (!m) return;
    m->HideBanner();
    m->ShowBanner();
    if (m->BannerIsLoaded) return;
    m->BannerRequest();
    engine::log::info("ReloadBanner");
    invoke("ReloadBanner", kRetryPeriod);
}

void QV_Description::describe(engine::TypeBuilder<QV_Description>& t) { t.field("Note", &QV_Description::Note); }

}  // namespace game
