// Checks on the sprite files the game and its scenes name: every one is present, readable by
// the rasteriser at its agreed size, free of constructs that rasteriser draws wrongly, and
// the few sprites whose geometry code relies on (feet on the bottom edge, the pointer tip in
// the top left corner, door halves meeting) keep that geometry.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/sprite.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace {

const std::string kDir = std::string(SHAMBLE_SOURCE_DIR) + "/assets/sprites/";

struct Expected {
    const char* name;
    int w, h;
};

const Expected kSprites[] = {
    {"block_solid", 100, 100},  {"block_crumble", 100, 100},  {"block_tough", 100, 100},
    {"block_explosive", 100, 100}, {"zombie_walk_0", 80, 130}, {"zombie_walk_1", 80, 130},
    {"zombie_walk_2", 80, 130}, {"zombie_walk_3", 80, 130},   {"brain", 90, 75},
    {"finger", 90, 110},        {"backdrop", 1920, 1080},     {"cloud_0", 260, 120},
    {"cloud_1", 200, 100},      {"spark", 40, 40},            {"debris", 30, 30},
    {"ui_panel", 400, 300},     {"ui_button", 300, 100},      {"ui_button_round", 120, 120},
    {"icon_pause", 100, 100},   {"icon_fullscreen", 100, 100}, {"icon_music", 100, 100},     {"icon_sfx", 100, 100},
    {"icon_off", 100, 100},     {"icon_trophy", 100, 100},    {"icon_help", 100, 100},
    {"icon_shop", 100, 100},    {"icon_more", 100, 100},      {"icon_back", 100, 100},
    {"icon_star", 100, 100},    {"star_empty", 100, 100},     {"door_left", 900, 720},
    {"door_right", 900, 720},   {"lock", 100, 120},           {"dot", 40, 40},
    {"level_button", 140, 140}, {"title_logo", 640, 420},     {"checkmark", 100, 100},
    {"coin", 60, 60},           {"lock_open", 100, 120},      {"shop_card", 150, 300},
    {"shop_buy", 200, 80},      {"shop_equip", 200, 80},      {"shop_equipped", 200, 80},
    // Skins are drawn on the zombie's own canvas, so they sit on its head at any size.
    {"skin_cap", 80, 130},      {"skin_party", 80, 130},      {"skin_crown", 80, 130},
    {"skin_tophat", 80, 130},   {"shop_reward", 150, 64},
    // The editor's tools and buttons.
    {"icon_edit", 100, 100},    {"tool_brush", 100, 100},     {"tool_rect", 100, 100},
    {"tool_fill", 100, 100},    {"tool_pick", 100, 100},      {"tool_erase", 100, 100},
    {"tool_undo", 100, 100},    {"tool_redo", 100, 100},      {"icon_save", 100, 100},
    {"icon_open", 100, 100},    {"icon_new", 100, 100},       {"icon_copy", 100, 100},
    {"icon_paste", 100, 100},   {"icon_play", 100, 100},      {"icon_hints", 100, 100},
    {"icon_plus", 100, 100},    {"icon_minus", 100, 100},
};

using gametestsupport::readAll;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The sprite rasterised at its natural size, as RGBA bytes.
SurfacePtr raster(const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile((kDir + name + ".svg").c_str(), "rb");
    if (!rw) return {nullptr, SDL_FreeSurface};
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return {nullptr, SDL_FreeSurface};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return {c, SDL_FreeSurface};
}

bool opaque(const SDL_Surface* s, int x, int y) {
    const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return px[3] >= 128;
}

TEST(SpriteAssets, EveryNamedSpriteLoadsAtItsSize) {
    for (const Expected& e : kSprites) {
        SCOPED_TRACE(e.name);
        auto sprite = engine::Sprite::load(kDir + e.name + ".svg");
        ASSERT_TRUE(sprite->ok());
        EXPECT_TRUE(sprite->isSvg());
        EXPECT_EQ(sprite->pixelWidth(), e.w);
        EXPECT_EQ(sprite->pixelHeight(), e.h);
    }
}

TEST(SpriteAssets, FilesAvoidWhatTheRasteriserCannotDraw) {
    const char* banned[] = {"<text", "<filter", "filter=", "clip-path", "<clipPath", "<mask", "mask=", "<use",
                            "<pattern", "<image", "reflect", "<style", "<symbol"};
    for (const Expected& e : kSprites) {
        SCOPED_TRACE(e.name);
        std::string svg = readAll(kDir + e.name + ".svg");
        ASSERT_FALSE(svg.empty());
        EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(e.w) + " " + std::to_string(e.h) + "\""),
                  std::string::npos);
        for (const char* b : banned) EXPECT_EQ(svg.find(b), std::string::npos) << b;
        EXPECT_LT(svg.size(), 8u * 1024u);
    }
}

TEST(SpriteAssets, ZombieFeetRestOnTheBottomEdgeNearTheCentre) {
    for (int i = 0; i < 4; ++i) {
        std::string name = "zombie_walk_" + std::to_string(i);
        SCOPED_TRACE(name);
        auto s = raster(name);
        ASSERT_TRUE(s);
        int bottom = s->h - 1;
        int left = s->w, right = -1;
        for (int x = 0; x < s->w; ++x)
            if (opaque(s.get(), x, bottom)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_GE(right, 0) << "no foot on the bottom row";
        EXPECT_LE(left, s->w / 2 + 12);
        EXPECT_GE(right, s->w / 2 - 12);
    }
}

TEST(SpriteAssets, FingerTipIsInTheTopLeftCorner) {
    auto s = raster("finger");
    ASSERT_TRUE(s);
    bool tip = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tip = tip || opaque(s.get(), x, y);
    EXPECT_TRUE(tip);
    EXPECT_FALSE(opaque(s.get(), s->w - 1, 0));
    EXPECT_FALSE(opaque(s.get(), 0, s->h - 1));
}

TEST(SpriteAssets, DoorHalvesCoverTheirInnerEdges) {
    auto left = raster("door_left");
    auto right = raster("door_right");
    ASSERT_TRUE(left && right);
    for (int y = 0; y < left->h; y += 7) {
        EXPECT_TRUE(opaque(left.get(), left->w - 1, y)) << y;
        EXPECT_TRUE(opaque(right.get(), 0, y)) << y;
    }
}

}  // namespace
