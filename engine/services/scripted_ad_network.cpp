/*
 * Plays an ad network whose answers are set by its public fields or by script commands. A handle's
 * load() goes to answerLoad(), which raises loaded, failedToLoad or nothing; a full-screen show()
 * goes to shown(), which either pays and closes at once or remembers the ad as open until
 * closeOpenAd(). All outcomes travel through the handles' raise methods, so they arrive at a
 * drain. Handles refer back weakly, while the network owns them strongly and reads its report from
 * them.
 */
#include "engine/services/scripted_ad_network.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/banner_room.hpp"

namespace engine {

ScriptedAdNetwork* ScriptedAdNetwork::of(const std::weak_ptr<ScriptedAdNetwork*>& net) {
    auto p = net.lock();
    return p ? *p : nullptr;
}

void ScriptedAdNetwork::answerLoad(const std::weak_ptr<ScriptedAdNetwork*>& net, AdHandle& ad, AdKind kind) {
    ScriptedAdNetwork* n = of(net);
    if (!n) return;
    // The setting for the kind beats autoLoad, which beats loadSucceeds: with autoLoad off and the
    // rewarded answer set to Fill, rewarded ads load while the others wait. Hold raises nothing,
    // so the handle stays as it is until someone raises a result on it.
    LoadAnswer answer = !n->autoLoad ? LoadAnswer::Hold : n->loadSucceeds ? LoadAnswer::Fill : LoadAnswer::NoFill;
    if (auto set = n->answers[static_cast<int>(kind)]) answer = *set;
    if (answer == LoadAnswer::Fill)
        ad.raiseLoaded();
    else if (answer == LoadAnswer::NoFill)
        ad.raiseFailedToLoad(AdError{3, "no fill"});
}

void ScriptedAdNetwork::shown(const std::weak_ptr<ScriptedAdNetwork*>& net, FullScreenAd& ad, bool rewarded) {
    ScriptedAdNetwork* n = of(net);
    if (n && n->stayOpen) {
        // At most one ad is open. The previous one must be closed before openRewarded_ is
        // overwritten, because closeOpenAd() reads it to decide whether that ad pays.
        if (auto previous = n->open_.lock(); previous && previous.get() != &ad) n->closeOpenAd();
        n->open_ = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
        n->openRewarded_ = rewarded;
        return;
    }
    // The reward is posted before the close, so reward handlers run first. If the network is gone,
    // a rewarded ad still pays the default reward and closes, so the game is not left waiting.
    if (rewarded && (!n || n->rewardOnShow)) static_cast<RewardedAd&>(ad).raiseEarnedReward(n ? n->reward : AdReward{});
    ad.raiseClosed();
}

void ScriptedAdNetwork::takePresses() {
    if (!showingFullScreen()) return;
    // Only press events are claimed; other pointer events are left alone.
    for (const auto& e : Input::pointerEvents())
        if (e.kind == PointerEvent::Kind::Press) Input::claimPress(e.id);
    Input::swallowKeyPresses();
}

void ScriptedAdNetwork::closeOpenAd() {
    auto ad = open_.lock();
    // Cleared before the events are raised: showingFullScreen() turns false at once, while the
    // closed handlers wait for the drain. A second call finds nothing and raises nothing.
    open_.reset();
    if (!ad) return;
    if (openRewarded_ && rewardOnShow) static_cast<RewardedAd&>(*ad).raiseEarnedReward(reward);
    ad->raiseClosed();
}

void ScriptedBanner::load() {
    // Counted before the network is consulted, so loads that are held or come after the network is
    // gone count too.
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this, AdKind::Banner);
}

void ScriptedInterstitial::load() {
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this, AdKind::Interstitial);
}

void ScriptedInterstitial::show() {
    if (!isLoaded()) return;
    ++shows;
    // The ad is used up before shown() runs; another show() is ignored and not counted until a new
    // load succeeds.
    setLoaded(false);
    ScriptedAdNetwork::shown(net_, *this, false);
}

void ScriptedRewarded::load() {
    ++loads;
    ScriptedAdNetwork::answerLoad(net_, *this, AdKind::Rewarded);
}

void ScriptedRewarded::show() {
    if (!isLoaded()) return;
    ++shows;
    setLoaded(false);
    ScriptedAdNetwork::shown(net_, *this, true);
}

void ScriptedAdNetwork::initialize(std::function<void()> done) {
    ++initializeCalls;
    queue_->post([done = std::move(done)] {
        if (done) done();
    });
}

// The position is ignored. The list shares ownership, so a banner the game drops still appears in
// the report and can still be the target of a script command.
std::shared_ptr<BannerAd> ScriptedAdNetwork::createBanner(const std::string& unitId, AdPosition) {
    banners_.push_back(std::make_shared<ScriptedBanner>(self_, queue_, unitId));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> ScriptedAdNetwork::createInterstitial(const std::string& unitId) {
    interstitials_.push_back(std::make_shared<ScriptedInterstitial>(self_, queue_, unitId));
    return interstitials_.back();
}

std::shared_ptr<RewardedAd> ScriptedAdNetwork::createRewarded(const std::string& unitId) {
    rewardeds_.push_back(std::make_shared<ScriptedRewarded>(self_, queue_, unitId));
    return rewardeds_.back();
}

// Counts only shows that took effect, since show() on an ad that is not loaded returns before its
// counter.
int ScriptedAdNetwork::fullScreenShows() const {
    int n = 0;
    for (const auto& a : interstitials_) n += a->shows;
    for (const auto& a : rewardeds_) n += a->shows;
    return n;
}

}  // namespace engine

namespace engine {

// words must not be empty, as at(0) throws otherwise. The kinds gathered from the argument matter
// only to fill, nofill and hold; "fill all" sets the answer for all three and applies to later
// loads, not to ones already held.
void ScriptedAdNetwork::runCommand(const std::vector<std::string>& words) {
    const std::string& c = words.at(0);
    const std::string arg = words.size() > 1 ? words[1] : std::string();
    std::vector<AdKind> kinds;
    if (arg == "banner" || arg == "all") kinds.push_back(AdKind::Banner);
    if (arg == "interstitial" || arg == "all") kinds.push_back(AdKind::Interstitial);
    if (arg == "rewarded" || arg == "all") kinds.push_back(AdKind::Rewarded);
    std::string line = "ad network: " + c + (arg.empty() ? "" : " " + arg);
    if (c == "fill" || c == "nofill" || c == "hold") {
        LoadAnswer a = c == "fill" ? LoadAnswer::Fill : c == "nofill" ? LoadAnswer::NoFill : LoadAnswer::Hold;
        for (AdKind k : kinds) answers[static_cast<int>(k)] = a;
    } else if (c == "loaded" || c == "failed") {
        // loaded and failed act on the last handle made of that kind, whether or not it was asked
        // to load.
        AdHandle* newest = nullptr;
        if (arg == "banner" && !banners_.empty()) newest = banners_.back().get();
        if (arg == "interstitial" && !interstitials_.empty()) newest = interstitials_.back().get();
        if (arg == "rewarded" && !rewardeds_.empty()) newest = rewardeds_.back().get();
        if (!newest) {
            log::warning(line + ": no " + arg + " ad has been made yet");
            return;
        }
        if (c == "loaded")
            newest->raiseLoaded();
        else
            newest->raiseFailedToLoad(AdError{3, "no fill"});
    } else if (c == "reward") {
        // Any word other than "on" switches the setting off, and so does leaving it out; the same
        // goes for stay.
        rewardOnShow = arg == "on";
    } else if (c == "stay") {
        stayOpen = arg == "on";
    } else if (c == "close") {
        // With no ad up the command only warns and returns, so the closing information line is not
        // written.
        if (!open_.lock()) {
            log::warning(line + ": no full-screen ad is up");
            return;
        }
        closeOpenAd();
    }
    log::info(line);
}

nlohmann::json ScriptedAdNetwork::reportJson() const {
    auto list = [](const auto& ads, bool banner) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& a : ads) {
            nlohmann::json j = {{"unit", a->unitId()}, {"loads", a->loads}, {"loaded", a->isLoaded()}};
            // Checked at compile time for each handle type: banners have no shows counter, so
            // their entries leave the field out.
            if constexpr (requires { a->shows; }) j["shows"] = a->shows;
            if (banner)
                if (auto* b = dynamic_cast<const BannerAd*>(a.get())) {
                    j["visible"] = b->isVisible();
                    // On the screen: asked for, loaded and where the screen makes room for it.
                    j["shown"] = b->isVisible() && b->isLoaded() && banner::allowed();
                }
            out.push_back(std::move(j));
        }
        return out;
    };
    return {{"initializeCalls", initializeCalls},
            {"banners", list(banners_, true)},
            {"interstitials", list(interstitials_, false)},
            {"rewarded", list(rewardeds_, false)}};
}

}  // namespace engine
