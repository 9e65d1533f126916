#pragma once
// AdCard: the desktop stand-in for a full-screen ad: a dark panel over the whole screen with
// "Advertisement", a countdown, and a close button that appears after a few seconds. It
// takes every press and key while it is up so the game behind it gets none. A rewarded card pays
// its reward only if it stayed up for its whole length. Times are unscaled seconds, so a
// paused game still counts and headless runs are the same every time. One card at a time.
#include <memory>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class FullScreenAd;
class RewardedAd;

// One line of text centred at (cx, cy) in the shipped bold font; each text and size is
// rendered once and kept (the ad stand-ins show a few short strings).
void drawAdText(Renderer& r, const std::string& text, int px, float cx, float cy, Color color);

class AdCard {
public:
    static constexpr double kCloseAfter = 2.0;   // the close button shows from then on
    static constexpr double kRewardAfter = 5.0;  // a rewarded card must stay up this long

    // Ignored while another card is up.
    void open(std::shared_ptr<FullScreenAd> ad, bool rewarded);
    bool isOpen() const { return static_cast<bool>(ad_); }
    double elapsed() const;
    bool closable() const { return isOpen() && elapsed() >= kCloseAfter; }
    // Raises the reward (when earned) and the closed event, then takes the card down.
    void close();

    // Once a frame, at its start. autoClose takes the card down by itself at its end
    // (headless runs have no player to press the button).
    void update(bool autoClose);
    // At the Overlay press stage, once the frame's device and scripted input are in: every
    // press is the card's (one on the close button closes a closable card), the back key
    // closes a closable card, and no key goes on to the game.
    void takePresses();
    void draw();

private:
    ScreenRect closeButton(float w, float h) const;
    std::shared_ptr<FullScreenAd> ad_;
    bool rewarded_ = false;
    double openedAt_ = 0.0;
    bool holding_ = false;  // up at the start of this frame: its keys are the card's
};

}  // namespace engine
