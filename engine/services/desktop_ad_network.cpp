/*
 * Simulates an ad network on a timer. A handle's load() puts a weak reference and a due time in
 * the pending list; update() raises loaded for the entries that have come due and steps the card;
 * draw() paints the banner strips and then the card. Handles reach the network through a weak
 * reference to a cell it owns, so load() and show() do nothing once the network is gone.
 */
#include "engine/services/desktop_ad_network.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/banner_room.hpp"

namespace engine {
namespace {

using NetRef = std::weak_ptr<DesktopAdNetwork*>;

// The network owns the only lasting reference to the cell, so the lock fails as soon as the
// network is destroyed, and callers must check for null.
DesktopAdNetwork* netOf(const NetRef& r) {
    auto p = r.lock();
    return p ? *p : nullptr;
}

// Without a runtime the time is 0, so a load scheduled then is due at 0.5 and waits until a
// runtime's clock gets there.
double unscaledNow() { return Runtime::exists() ? Runtime::get().clock().unscaledTime : 0.0; }

class DesktopBanner : public BannerAd {
public:
    DesktopBanner(NetRef net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        BannerAd(std::move(q), std::move(id)), net_(std::move(net)) {}
    void load() override {
        if (auto* n = netOf(net_)) n->scheduleLoad(shared_from_this());
    }

private:
    NetRef net_;
};

// A full-screen handle: shown, it is used up and opens the network's card (with the reward
// part for a rewarded ad).
template <class Base, bool Rewarded>
class DesktopFullScreen : public Base {
public:
    DesktopFullScreen(NetRef net, std::shared_ptr<MainThreadQueue> q, std::string id) :
        Base(std::move(q), std::move(id)), net_(std::move(net)) {}
    void load() override {
        if (auto* n = netOf(net_)) n->scheduleLoad(this->shared_from_this());
    }
    void show() override {
        auto* n = netOf(net_);
        if (!n || !this->isLoaded()) return;
        // Cleared before the card opens, so a second show() returns at the check above until the
        // ad has been loaded again.
        this->setLoaded(false);
        n->showCard(std::static_pointer_cast<FullScreenAd>(this->shared_from_this()), Rewarded);
    }

private:
    NetRef net_;
};

using DesktopInterstitial = DesktopFullScreen<InterstitialAd, false>;
using DesktopRewarded = DesktopFullScreen<RewardedAd, true>;

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(std::shared_ptr<MainThreadQueue> queue, bool autoCloseCards) :
    queue_(std::move(queue)), self_(std::make_shared<DesktopAdNetwork*>(this)), autoClose_(autoCloseCards) {}

void DesktopAdNetwork::initialize(std::function<void()> done) {
    queue_->post([done = std::move(done)] {
        if (done) done();
    });
}

std::shared_ptr<BannerAd> DesktopAdNetwork::createBanner(const std::string& unitId, AdPosition position) {
    auto b = std::make_shared<DesktopBanner>(self_, queue_, unitId);
    // Dropped banners leave the list only here; draw() skips over them until then.
    std::erase_if(banners_, [](const Banner& x) { return x.ad.expired(); });
    banners_.push_back({b, position});
    return b;
}

std::shared_ptr<InterstitialAd> DesktopAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<DesktopInterstitial>(self_, queue_, unitId);
}

std::shared_ptr<RewardedAd> DesktopAdNetwork::createRewarded(const std::string& unitId) {
    return std::make_shared<DesktopRewarded>(self_, queue_, unitId);
}

void DesktopAdNetwork::scheduleLoad(const std::shared_ptr<AdHandle>& ad) {
    pending_.push_back({ad, unscaledNow() + kLoadDelay});
}

void DesktopAdNetwork::showCard(const std::shared_ptr<FullScreenAd>& ad, bool rewarded) { card_.open(ad, rewarded); }

void DesktopAdNetwork::update() {
    double now = unscaledNow();
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](const PendingLoad& p) {
        if (p.ad.expired()) return true;
        // The small tolerance absorbs rounding in the clock: a load made at 2.0 is due at 2.5 and
        // still counts as due at 2.4999999999.
        if (now + 1e-9 < p.due) return false;
        due.push_back(p);
        return true;
    });
    // raiseLoaded() only posts, so isLoaded() stays false here and no handler runs inside this
    // loop.
    for (const auto& p : due)
        if (auto ad = p.ad.lock()) ad->raiseLoaded();
    card_.update(autoClose_);
}

void DesktopAdNetwork::draw() {
    Renderer* r = Renderer::get();
    if (!r || !r->sdl()) return;
    // Only where the screen has made room for it (banner_room.hpp), at the standard size.
    const Rect box = banner::rect();
    for (const auto& b : banners_) {
        auto ad = b.ad.lock();
        if (!ad || !ad->isVisible() || !ad->isLoaded() || !banner::allowed()) continue;
        // Y grows upwards: a bottom banner starts at 0, and a 50 high strip at the top of a 720
        // high screen starts at 670.
        float y = b.position == AdPosition::Bottom ? 0.0f : static_cast<float>(r->height()) - box.height;
        ScreenRect rect{box.x, y, box.width, box.height};
        r->fillRect(rect, Color{0.93f, 0.93f, 0.9f, 1.0f});
        r->drawRectOutline(rect, Color{0.4f, 0.4f, 0.4f, 1.0f});
        drawAdText(*r, "Advertisement", static_cast<int>(box.height * 0.4f), rect.x + box.width / 2, y + box.height / 2,
                   Color{0.25f, 0.25f, 0.25f, 1.0f});
    }
    // Drawn last so that an open card covers the banners.
    card_.draw();
}

}  // namespace engine
