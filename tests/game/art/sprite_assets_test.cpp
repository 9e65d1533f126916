// Checks on the sprite files the game and its scenes name: every one is present, readable by
// the rasteriser at its agreed size, free of constructs that rasteriser draws wrongly, and
// the few sprites whose geometry code relies on (feet on the bottom edge, the pointer tip in
// the top left corner, door halves meeting) keep that geometry.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/render/sprite.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace {

using gametestsupport::readAll;

const std::string kDir = std::string(SHAMBLE_SOURCE_DIR) + "/assets/sprites/";

// Every sprite something names: the scenes, prefabs, levels and settings under assets/ (as
// "sprites/NAME.svg"), and the game's own code, which names a few itself.
std::set<std::string> namedSprites() {
    namespace fs = std::filesystem;
    const std::regex named(R"(sprites/([A-Za-z0-9_]+)\.svg)");
    std::set<std::string> out;
    const fs::path root(SHAMBLE_SOURCE_DIR);
    for (const fs::path& dir : {root / "assets", root / "game"})
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().parent_path() == root / "assets" / "sprites") continue;
            const std::string text = readAll(e.path().string());
            for (std::sregex_iterator m(text.begin(), text.end(), named), none; m != none; ++m) out.insert((*m)[1]);
        }
    return out;
}

// The size a sprite's file gives itself: its view box, which must start at 0 0 and be whole.
std::optional<std::pair<int, int>> viewBox(const std::string& svg) {
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex(R"re(viewBox="0 0 ([0-9]+) ([0-9]+)")re"))) return std::nullopt;
    return std::pair{std::stoi(m[1]), std::stoi(m[2])};
}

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

TEST(SpriteAssets, NamesAreGatheredFromTheScenesAndTheCode) {
    const std::set<std::string> names = namedSprites();
    // A few every level needs, named by the level template, the legend prefabs and the code.
    for (const char* must : {"block_crumble", "zombie_walk_0", "brain", "door_left", "icon_back"})
        EXPECT_TRUE(names.count(must)) << must;
    EXPECT_GT(names.size(), 60u);
}

TEST(SpriteAssets, EveryNamedSpriteLoadsAtTheSizeItsFileGives) {
    for (const std::string& name : namedSprites()) {
        SCOPED_TRACE(name);
        const std::string svg = readAll(kDir + name + ".svg");
        ASSERT_FALSE(svg.empty()) << "named but missing or empty: " << kDir + name + ".svg";
        auto box = viewBox(svg);
        ASSERT_TRUE(box) << "no whole view box from 0 0";
        auto sprite = engine::Sprite::load(kDir + name + ".svg");
        ASSERT_TRUE(sprite->ok());
        EXPECT_TRUE(sprite->isSvg());
        EXPECT_EQ(sprite->pixelWidth(), box->first);
        EXPECT_EQ(sprite->pixelHeight(), box->second);
    }
}

TEST(SpriteAssets, FilesAvoidWhatTheRasteriserCannotDraw) {
    const char* banned[] = {"<text", "<filter", "filter=", "clip-path", "<clipPath", "<mask", "mask=", "<use",
                            "<pattern", "<image", "reflect", "<style", "<symbol"};
    for (const std::string& name : namedSprites()) {
        SCOPED_TRACE(name);
        std::string svg = readAll(kDir + name + ".svg");
        ASSERT_FALSE(svg.empty());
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
