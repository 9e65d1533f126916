#pragma once
// The small scene components that decide when ads appear. Each works through the ad manager's
// Instance and does nothing when there is none (or no ad network).
//   InitAdmob          initialises the ad network when it is created
//   MobInterAd         asks for an interstitial when its scene starts (the manager paces them)
//   QV_HideBanner      hides the banner when its scene starts
//   ReloadAdmobBanner  1 s after its start shows the banner, and while the banner has not
//                      loaded asks for it again and logs "ReloadBanner" every 5 s
//   QV_Description     a note for whoever edits the scene; no behaviour
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class InitAdmob : public engine::Component {
public:
    static constexpr const char* kTypeName = "InitAdmob";
    static void describe(engine::TypeBuilder<InitAdmob>& t);
    void awake() override;
};

class MobInterAd : public engine::Component {
public:
    static constexpr const char* kTypeName = "MobInterAd";
    static void describe(engine::TypeBuilder<MobInterAd>& t);
    void start() override;
};

class QV_HideBanner : public engine::Component {
public:
    static constexpr const char* kTypeName = "QV_HideBanner";
    static void describe(engine::TypeBuilder<QV_HideBanner>& t);
    void start() override;
};

class ReloadAdmobBanner : public engine::Component {
public:
    static constexpr const char* kTypeName = "ReloadAdmobBanner";
    static constexpr double kFirstDelay = 1.0;
    static constexpr double kRetryPeriod = 5.0;
    static void describe(engine::TypeBuilder<ReloadAdmobBanner>& t);
    void start() override;
    void ReloadBanner();
};

class QV_Description : public engine::Component {
public:
    static constexpr const char* kTypeName = "QV_Description";
    static void describe(engine::TypeBuilder<QV_Description>& t);
    std::string Note;
};

}  // namespace game
