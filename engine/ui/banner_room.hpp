#pragma once
// Where the advertising banner may show, and the room the interface gives it.
//
// The standard banner is 320 x 50 points at the bottom centre of the screen (a point is
// Application::pixelsPerPoint() pixels). A screen that carries it puts BannerRoom on its
// canvas: while the banner may show, that canvas lays itself out in the screen less the
// banner's strip (the screen's full width, 50 points high), so no control on it can sit under
// the banner, whatever the screen's shape. NoBanner marks what must not carry an ad (an open
// full-screen panel, the editor): while one is active the banner does not show, and the rooms
// give their strip back.
//
// The rule the ad network keeps: a banner is drawn only where banner::allowed(), that is,
// where an active canvas has made room for it. A screen without a BannerRoom never shows one.
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class BannerRoom : public Component {
public:
    static constexpr const char* kTypeName = "BannerRoom";
    static void describe(class TypeBuilder<BannerRoom>& t);
    void onEnable() override;
    void onDisable() override;
    ~BannerRoom() override;
};

class NoBanner : public Component {
public:
    static constexpr const char* kTypeName = "NoBanner";
    static void describe(class TypeBuilder<NoBanner>& t);
    void onEnable() override;
    void onDisable() override;
    ~NoBanner() override;
};

namespace banner {

inline constexpr float kWidthPoints = 320.0f;
inline constexpr float kHeightPoints = 50.0f;

// True while an active canvas makes room for the banner and nothing active forbids it.
bool allowed();
// The strip a canvas with a BannerRoom leaves free, in screen pixels (origin bottom left); empty
// while the banner is not allowed.
Rect strip();
// The banner itself in screen pixels: 320 x 50 points centred at the bottom, narrowed to the
// screen's width.
Rect rect();

}  // namespace banner

}  // namespace engine
