#include "engine/services/ad_card.hpp"


#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/input/input.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/font_library.hpp"

namespace engine {
namespace {

double nowUnscaled() { return Runtime::exists() ? Runtime::get().clock().unscaledTime : 0.0; }

// Lines are made once per text and size and kept: they are drawn every frame, and a line
// made again each frame would also make every frame look changed to the renderer.
std::shared_ptr<Sprite> adText(const std::string& text, int px) {
    static auto* made = new std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>>();
    const auto key = std::make_pair(text, px);
    if (auto it = made->find(key); it != made->end()) return it->second;
    TTF_Font* font = FontCache::get(true, px);
    if (!font) return nullptr;
    const SurfaceHandle s(ttf::RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    auto pic = Picture::fromSurface(s.get());
    if (!pic) return nullptr;
    pic->apply();
    if (made->size() >= 64) made->clear();  // countdowns make a few a second; old ones go
    return (*made)[key] = Sprite::fromPicture(pic);
}

}  // namespace

void drawAdText(Renderer& r, const std::string& text, int px, float cx, float cy, Color color) {
    std::shared_ptr<Sprite> line = adText(text, px);
    if (!line || !line->ok()) return;
    const float w = static_cast<float>(line->pixelWidth());
    const float h = static_cast<float>(line->pixelHeight());
    r.drawSprite(*line, ScreenRect{cx - w / 2, cy - h / 2, w, h}, color);
}

void AdCard::open(std::shared_ptr<FullScreenAd> ad, bool rewarded) {
    if (ad_ || !ad) return;
    ad_ = std::move(ad);
    rewarded_ = rewarded;
    openedAt_ = nowUnscaled();
}

double AdCard::elapsed() const { return isOpen() ? nowUnscaled() - openedAt_ : 0.0; }

void AdCard::close() {
    if (!ad_) return;
    std::shared_ptr<FullScreenAd> ad = std::move(ad_);
    ad_.reset();
    if (rewarded_ && nowUnscaled() - openedAt_ >= kRewardAfter - 1e-9)
        static_cast<RewardedAd&>(*ad).raiseEarnedReward(AdReward{});
    ad->raiseClosed();
}

ScreenRect AdCard::closeButton(float w, float h) const {
    float side = std::max(32.0f, std::min(w, h) / 10.0f);
    float margin = side / 3.0f;
    return ScreenRect{w - side - margin, h - side - margin, side, side};
}

void AdCard::update(bool autoClose) {
    holding_ = static_cast<bool>(ad_);
    if (!ad_) return;
    double end = rewarded_ ? kRewardAfter : kCloseAfter;
    if (autoClose && elapsed() >= end - 1e-9) close();
}

void AdCard::takePresses() {
    if (!holding_) return;
    if (ad_) {
        Renderer* r = Renderer::get();
        float w = r ? static_cast<float>(r->width()) : 0.0f;
        float h = r ? static_cast<float>(r->height()) : 0.0f;
        ScreenRect b = closeButton(w, h);
        bool hit = false;
        for (const auto& e : Input::pointerEvents()) {
            if (e.kind != PointerEvent::Kind::Press) continue;
            Input::claimPress(e.id);
            if (e.position.x >= b.x && e.position.x <= b.x + b.w && e.position.y >= b.y && e.position.y <= b.y + b.h)
                hit = true;
        }
        if (closable() && (hit || Input::backKeyDown())) close();
    } else {
        // Closed by itself at the start of this frame: what was pressed meant the card.
        for (const auto& e : Input::pointerEvents())
            if (e.kind == PointerEvent::Kind::Press) Input::claimPress(e.id);
    }
    // Keys are the card's too, in the frame it closes as well: Return must not press the
    // focused button behind it, nor the back key that closed it also step the game back.
    Input::swallowKeyPresses();
}

void AdCard::draw() {
    Renderer* r = Renderer::get();
    if (!ad_ || !r || !r->sdl()) return;
    float w = static_cast<float>(r->width());
    float h = static_cast<float>(r->height());
    r->fillRect(ScreenRect{0, 0, w, h}, Color{0.07f, 0.07f, 0.09f, 1.0f});
    int big = std::max(12, static_cast<int>(h / 12));
    int small = std::max(10, static_cast<int>(h / 28));
    drawAdText(*r, "Advertisement", big, w / 2, h * 0.55f, Color{1.0f});
    double t = elapsed();
    std::string line;
    if (rewarded_)
        line = t >= kRewardAfter ? "Reward earned" : "Reward in " + std::to_string(int(std::ceil(kRewardAfter - t))) + " s";
    else if (t < kCloseAfter)
        line = "You can close this in " + std::to_string(int(std::ceil(kCloseAfter - t))) + " s";
    if (!line.empty()) drawAdText(*r, line, small, w / 2, h * 0.42f, Color{0.8f, 0.8f, 0.8f, 1.0f});
    if (closable()) {
        ScreenRect b = closeButton(w, h);
        r->fillRect(b, Color{0.3f, 0.3f, 0.33f, 1.0f});
        r->drawRectOutline(b, Color{0.9f, 0.9f, 0.9f, 1.0f});
        drawAdText(*r, "X", static_cast<int>(b.h * 0.6f), b.x + b.w / 2, b.y + b.h / 2, Color{1.0f});
    }
}

}  // namespace engine
