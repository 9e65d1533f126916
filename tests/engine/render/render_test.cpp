#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/files.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/blend_copy.hpp"
#include "engine/render/blend_fill.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/render_module.hpp"
#include "render_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
using enginetest::kBackground;
using enginetest::kBlue;
using enginetest::kRed;
using enginetest::NearColor;
using enginetest::RenderTest;

namespace {

std::string readBytes(const std::string& file) {
    return engine::readFile(file).value_or("");
}

std::string tempPng(const std::string& stem) {
    return ::testing::TempDir() + stem + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ".png";
}

}  // namespace

// A red 2 x 2 unit square at world (2, 1) covers screen x 90..110, y 60..80.
TEST_F(RenderTest, ScreenshotShowsTheSceneAndRepeatsByteForByte) {
    auto build = [this] {
        addSprite("box", "red_square.svg", {2.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
        frame(2);
    };
    build();
    EXPECT_THAT(pixel(100, 70), NearColor(kRed));
    EXPECT_THAT(pixel(91, 61), NearColor(kRed));
    EXPECT_THAT(pixel(88, 70), NearColor(kBackground));
    EXPECT_THAT(pixel(100, 82), NearColor(kBackground));
    EXPECT_THAT(pixel(10, 10), NearColor(kBackground));

    const std::string first = tempPng("first"), second = tempPng("second");
    ASSERT_TRUE(Renderer::get()->saveScreenshot(first));
    start();
    build();
    ASSERT_TRUE(Renderer::get()->saveScreenshot(second));

    const std::string a = readBytes(first), b = readBytes(second);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    SDL_Surface* png = IMG_Load(first.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(png->h, 120);
    SDL_FreeSurface(png);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePathFailsWithAMessage) {
    frame();
    EXPECT_FALSE(Renderer::get()->saveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_EQ(log::count("/nonexistent-dir/shot.png", log::Level::Error), 1);
}

// The fast encoder's settings must not change a pixel, transparency included.
TEST_F(RenderTest, SavedPictureReadsBackWithTheSamePixels) {
    Picture pic(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) pic.setPixel(x, y, Color(x / 6.0f, y / 2.0f, 0.25f, (x + y) % 3 / 2.0f));
    const std::string file = tempPng("picture");
    ASSERT_TRUE(pic.savePng(file));
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 7);
    ASSERT_EQ(rgba->h, 3);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, pic.bytes().data() + y * 28, 28))
            << "row " << y;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    std::remove(file.c_str());
}

// A picture copied where it is opaque and blended elsewhere: a part-covered last row or
// column (a raster rounded up) leaves the rest copyable, a translucent pixel inside does not.
TEST_F(RenderTest, OpaquePartOfAPictureDecidesCopyOrBlend) {
    auto sprite = [](int partX, int partY, bool hole) {
        auto pic = std::make_shared<Picture>(6, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool part = (partX >= 0 && x == partX) || (partY >= 0 && y == partY) || (hole && x == 2 && y == 2);
                pic->setPixel(x, y, Color(1.0f, 0.0f, 0.0f, part ? 0.5f : 1.0f));
            }
        pic->apply();
        return Sprite::fromPicture(pic);
    };
    SDL_Renderer* sdl = Renderer::get()->sdl();
    const SDL_Rect top4{0, 0, 6, 4}, all{0, 0, 6, 5}, inner{1, 0, 4, 4};
    struct Case {
        const char* what;
        int partX, partY;  // a part-covered column / row (y from the bottom), -1 for none
        bool hole;
        const SDL_Rect* src;
        Uint8 alpha;
        SDL_BlendMode want;
    };
    const Case cases[] = {
        {"opaque, whole", -1, -1, false, nullptr, 255, SDL_BLENDMODE_NONE},
        {"opaque, drawn translucent", -1, -1, false, nullptr, 200, SDL_BLENDMODE_BLEND},
        {"last row part-covered, whole", -1, 0, false, nullptr, 255, SDL_BLENDMODE_BLEND},
        {"last row part-covered, rows above", -1, 0, false, &top4, 255, SDL_BLENDMODE_NONE},
        {"last row part-covered, that row too", -1, 0, false, &all, 255, SDL_BLENDMODE_BLEND},
        {"last row and column, inside both", 0, 0, false, &inner, 255, SDL_BLENDMODE_NONE},
        {"last row and column, the column", 0, 0, false, &top4, 255, SDL_BLENDMODE_BLEND},
        {"translucent pixel inside", -1, 0, true, &top4, 255, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases) {
        auto s = sprite(c.partX, c.partY, c.hole);
        ASSERT_NE(s->texture(sdl, 6.0f, 5.0f), nullptr);
        EXPECT_EQ(s->blendFor(c.alpha, c.src), c.want) << c.what;
    }
}

// Equal pictures: every bit of an ARGB8888 surface, the colours of an RGB888 one (its top byte
// is never read).
static bool sameShownPixels(const SDL_Surface* a, const SDL_Surface* b) {
    const Uint32 mask = a->format->Amask ? 0xffffffffu : 0x00ffffffu;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto at = [&](const SDL_Surface* s) {
                return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & mask;
            };
            if (at(a) != at(b)) return false;
        }
    return true;
}

// Headless fades are blended by our own loop; it must give the software renderer's pixels
// exactly, for every alpha and over any background, and keep to the box.
TEST(BlendFill, GivesTheSoftwareRenderersPixels) {
    const int w = 64, h = 48;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    auto noise = [&] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        Uint32 seed = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = seed;
            }
        return s;
    };
    const SDL_Rect box{-3, 5, 40, 60};  // runs off the left and bottom edges
    for (Uint32 f : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (int a = 1; a < 255; a += 6)
        for (const SDL_Color c : {SDL_Color{0, 0, 0, 0}, SDL_Color{255, 255, 255, 0}, SDL_Color{200, 17, 99, 0}}) {
            format = f;
            SDL_Surface* theirs = noise();
            SDL_Surface* ours = noise();
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
            ASSERT_NE(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, static_cast<Uint8>(a));
            SDL_RenderFillRect(r, &box);
            SDL_RenderFlush(r);
            ASSERT_TRUE(draw::blendFill(ours, box, c.r, c.g, c.b, static_cast<Uint8>(a)));
            EXPECT_TRUE(sameShownPixels(theirs, ours))
                << SDL_GetPixelFormatName(f) << " alpha " << a << " colour " << int(c.r) << "," << int(c.g) << "," << int(c.b);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
        }
}

// Translucent sprites drawn on the processor are blended by our own loop too: the same pixels
// as the software renderer's copy, wherever the copy lands (between pixels, off the edges, cut
// by a clip) and for every alpha, the fully clear and fully opaque pixels included.
TEST(BlendCopy, GivesTheSoftwareRenderersPixels) {
    const int w = 70, h = 50, tw = 33, th = 21;
    Uint32 seed = 777;
    auto noise = [&](int sw, int sh, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, format);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                seed = seed * 1664525u + 1013904223u;
                Uint32 px = seed;
                if (x % 5 == 0) px |= 0xff000000u;   // opaque
                if (x % 7 == 0) px &= 0x00ffffffu;   // clear
                // Runs of clear and of opaque pixels, which the loop takes four at a time.
                if (y % 3 == 1 && x / 8 % 2 == 0) px &= 0x00ffffffu;
                if (y % 3 == 2 && x / 8 % 2 == 0) px |= 0xff000000u;
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = px;
            }
        return s;
    };
    struct Case {
        const char* what;
        SDL_Rect src;
        SDL_FRect to;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {"inside", {0, 0, tw, th}, {5, 7, tw, th}, {0, 0, w, h}},
        {"between pixels", {2, 3, 20, 11}, {10.7f, 4.3f, 20, 11}, {0, 0, w, h}},
        {"off the left and top", {0, 0, tw, th}, {-9.5f, -4, tw, th}, {0, 0, w, h}},
        {"off the right and bottom", {1, 1, 30, 20}, {55, 41, 30, 20}, {0, 0, w, h}},
        {"cut by a clip", {0, 0, tw, th}, {12, 9, tw, th}, {20, 12, 9, 30}},
        {"a source partly past the picture's corner", {20, 10, 13, 11}, {3, 3, 13, 11}, {0, 0, w, h}},
    };
    // Plain, faded, tinted, and both (a faded label in its colour).
    const draw::Tint tints[] = {{}, {255, 255, 255, 128}, {200, 100, 50, 255}, {90, 180, 255, 77}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const draw::Tint tint : tints)
    for (const Case& c : cases) {
        SDL_Surface* theirs = noise(w, h, format);
        SDL_Surface* ours = SDL_DuplicateSurface(theirs);
        SDL_Surface* picture = noise(tw, th);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(r, nullptr);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
        ASSERT_EQ(SDL_UpdateTexture(t, nullptr, picture->pixels, picture->pitch), 0);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_RenderSetClipRect(r, &c.clip);
        SDL_RenderCopyF(r, t, &c.src, &c.to);
        SDL_RenderFlush(r);
        const draw::PictureRows rows{static_cast<const Uint32*>(picture->pixels), picture->pitch, tw, th};
        ASSERT_TRUE(draw::blendCopy(ours, c.clip, rows, &c.src, c.to, tint)) << c.what;
        EXPECT_TRUE(sameShownPixels(theirs, ours)) << SDL_GetPixelFormatName(format) << " " << c.what << " tint "
                                                   << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                                   << int(tint.a);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        for (SDL_Surface* s : {theirs, ours, picture}) SDL_FreeSurface(s);
    }
    // A copy that would be scaled is left to the renderer; so is a source reaching past the
    // picture, which the renderer cuts to the picture and then stretches to the place asked.
    SDL_Surface* s = noise(w, h);
    const draw::PictureRows rows{static_cast<const Uint32*>(s->pixels), s->pitch, tw, th};
    for (const SDL_Rect src : {SDL_Rect{0, 0, 10, 10}, SDL_Rect{20, 10, 30, 30}})
        EXPECT_FALSE(draw::blendCopy(s, {0, 0, w, h}, rows, &src, SDL_FRect{0, 0, 20, 10}));
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
    EXPECT_EQ(camera_->worldToScreenPoint({1.0f, 1.0f, 0.0f}), glm::vec3(90.0f, 70.0f, 10.0f));

    camera_->transform().setPosition({3.0f, -2.0f, -10.0f});
    camera_->setOrthographicSize(3.0f);  // 20 pixels a unit
    const glm::vec3 world{4.5f, -1.0f, 0.0f};
    const glm::vec3 screen = camera_->worldToScreenPoint(world);
    EXPECT_FLOAT_EQ(screen.x, 80.0f + 1.5f * 20.0f);
    EXPECT_FLOAT_EQ(screen.y, 60.0f + 1.0f * 20.0f);
    const glm::vec3 back = camera_->screenToWorldPoint(screen);
    EXPECT_FLOAT_EQ(back.x, world.x);
    EXPECT_FLOAT_EQ(back.y, world.y);
    EXPECT_FLOAT_EQ(back.z, world.z);

    const Ray ray = camera_->screenPointToRay({80.0f, 60.0f});
    EXPECT_EQ(ray.origin, glm::vec3(3.0f, -2.0f, -10.0f));
    EXPECT_EQ(ray.direction, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ray.getPoint(10.0f), glm::vec3(3.0f, -2.0f, 0.0f));
}

TEST_F(RenderTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
    auto* other = GameObject::create("Other")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);
    camera_->gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), camera_);  // first one
    camera_->setEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Red and blue overlap at the screen centre; which one shows there is the one drawn last.
TEST_F(RenderTest, DrawOrderFollowsLayerThenOrderThenCreation) {
    struct Case {
        const char* what;
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        Color expected;
    };
    const Case cases[] = {
        {"same layer and order: later created on top", "Default", 0, "Default", 0, kBlue},
        {"higher order on top", "Default", 5, "Default", 0, kRed},
        {"later layer beats a higher order", "Foreground", 0, "Default", 100, kRed},
        {"Default draws over Background", "Default", 0, "Background", 9, kRed},
        {"unknown layer draws as Default", "NoSuchLayer", 1, "Default", 0, kRed},
    };
    auto* red = addSprite("red", "red_square.svg", {0.0f, 0.0f, 0.0f});
    auto* blue = addSprite("blue", "red_square.svg", {0.0f, 0.0f, 0.0f});
    blue->setSprite(Sprite::load(enginetest::renderData("halves.svg")));  // right half is blue
    for (const Case& c : cases) {
        red->setSortingLayer(c.redLayer);
        red->setOrderInLayer(c.redOrder);
        blue->setSortingLayer(c.blueLayer);
        blue->setOrderInLayer(c.blueOrder);
        frame();
        EXPECT_THAT(pixel(83, 60), NearColor(c.expected)) << c.what;
    }
    EXPECT_EQ(log::count("NoSuchLayer", log::Level::Warning), 1);
}

namespace {
struct FakeInterface : Module {
    const char* moduleName() const override { return "fake ui"; }
    void drawInterface() override { Renderer::get()->fillRect({0.0f, 0.0f, 160.0f, 120.0f}, kBlue); }
};
}  // namespace

TEST_F(RenderTest, OverlayLayersDrawOverTheInterface) {
    engine_->addModule(std::make_unique<FakeInterface>());
    auto* sr = addSprite("fx", "red_square.svg", {0.0f, 0.0f, 0.0f});
    sr->setSortingLayer("Foreground");
    frame();
    EXPECT_THAT(pixel(80, 60), NearColor(kBlue));
    sr->setSortingLayer("Particles");
    frame();
    EXPECT_THAT(pixel(80, 60), NearColor(kRed));
}

TEST_F(RenderTest, SceneFieldsReachTheSpriteRenderer) {
    auto* sr = GameObject::create("s")->addComponent<SpriteRenderer>();
    const TypeInfo* type = TypeRegistry::instance().find("SpriteRenderer");
    ASSERT_NE(type, nullptr);
    LoadContext ctx;
    const nlohmann::json fields = {{"sprite", "data/halves.svg"},
                                   {"color", "#ff000080"},
                                   {"flipX", true},
                                   {"sortingLayer", "Foreground"},
                                   {"orderInLayer", 3},
                                   {"drawMode", "tiled"},
                                   {"size", {2, 1}},
                                   {"textureOffset", {0.5, 0}}};
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = type->field(name);
        ASSERT_NE(f, nullptr) << name;
        f->load(*sr, value, ctx);
    }
    ASSERT_TRUE(sr->sprite() && sr->sprite()->ok());
    EXPECT_NEAR(sr->color().a, 0.5f, 0.01f);
    EXPECT_TRUE(sr->flipX());
    EXPECT_EQ(sr->sortingLayerOrder(), 2);
    EXPECT_EQ(sr->orderInLayer(), 3);
    EXPECT_EQ(sr->drawMode(), SpriteRenderer::DrawMode::Tiled);
    EXPECT_EQ(sr->worldSize(), glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(sr->textureOffset(), glm::vec2(0.5f, 0.0f));
    EXPECT_THROW(type->field("drawMode")->load(*sr, "sliced", ctx), FieldError);
}

TEST_F(RenderTest, MissingSpriteWarnsOnceAndDrawsNothing) {
    auto* a = addSprite("a", "no_such_sprite.svg", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 1.0f});
    addSprite("b", "no_such_sprite.svg", {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(a->sprite()->ok());
    frame(3);
    EXPECT_EQ(log::count("no_such_sprite.svg", log::Level::Warning), 1);
    EXPECT_THAT(pixel(80, 60), NearColor(kBackground));
}

TEST_F(RenderTest, CapturedRectHasItsSizeAndThePixelsOfTheFrame) {
    addSprite("box", "red_square.svg", {2.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f});  // x 90..110, y 60..80
    frame();
    auto pic = Renderer::get()->captureRect(85, 55, 30, 20);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 30);
    EXPECT_EQ(pic->height(), 20);
    EXPECT_THAT(pic->getPixel(0, 0), NearColor(kBackground));    // screen (85, 55)
    EXPECT_THAT(pic->getPixel(10, 10), NearColor(kRed));         // screen (95, 65)
    EXPECT_THAT(pic->getPixel(27, 10), NearColor(kBackground));  // screen (112, 65)
    EXPECT_THAT(pic->getPixel(24, 19), NearColor(kRed));         // screen (109, 74)
    EXPECT_THAT(pic->getPixel(10, 3), NearColor(kBackground));   // screen (95, 58)

    // Off-screen parts read as transparent.
    auto edge = Renderer::get()->captureRect(150, 110, 20, 20);
    ASSERT_NE(edge, nullptr);
    EXPECT_THAT(edge->getPixel(5, 5), NearColor(kBackground));
    EXPECT_THAT(edge->getPixel(15, 5), NearColor(Color(0.0f)));
    EXPECT_THAT(edge->getPixel(5, 15), NearColor(Color(0.0f)));

    EXPECT_EQ(Renderer::get()->captureRect(0, 0, 0, 10), nullptr);

    auto sprite = Sprite::fromPicture(pic);
    EXPECT_TRUE(sprite->ok());
    EXPECT_EQ(sprite->worldSize(), glm::vec2(0.3f, 0.2f));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f));
}

// halves.svg: left half red, right half blue; a unit tile is 10 pixels on screen.
TEST_F(RenderTest, TransformTurnsMirrorsAndTiles) {
    auto* sr = addSprite("h", "halves.svg", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 1.0f});  // x 60..100
    frame();
    EXPECT_THAT(pixel(65, 60), NearColor(kRed));
    EXPECT_THAT(pixel(95, 60), NearColor(kBlue));

    sr->transform().setLocalScale({-4.0f, 4.0f, 1.0f});
    frame();
    EXPECT_THAT(pixel(65, 60), NearColor(kBlue));
    sr->setFlipX(true);  // mirrored twice
    frame();
    EXPECT_THAT(pixel(65, 60), NearColor(kRed));

    sr->setFlipX(false);
    sr->transform().setLocalScale({4.0f, 4.0f, 1.0f});
    sr->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // counter-clockwise: left half goes down
    frame();
    EXPECT_THAT(pixel(80, 45), NearColor(kRed));
    EXPECT_THAT(pixel(80, 75), NearColor(kBlue));
    sr->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // turned around: mirrored
    frame();
    EXPECT_THAT(pixel(65, 60), NearColor(kBlue));
    sr->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});

    sr->setFlipX(false);
    sr->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    sr->setDrawMode(SpriteRenderer::DrawMode::Tiled);
    sr->setSize({4.0f, 1.0f});  // x 60..100: R B R B R B R B every 5 pixels
    frame();
    for (int i = 0; i < 8; ++i) EXPECT_THAT(pixel(62 + 5 * i, 60), NearColor(i % 2 ? kBlue : kRed)) << i;
    EXPECT_THAT(pixel(102, 60), NearColor(kBackground));

    sr->setTextureOffset({0.5f, 0.0f});  // half a tile: the pattern starts with blue
    frame();
    for (int i = 0; i < 8; ++i) EXPECT_THAT(pixel(62 + 5 * i, 60), NearColor(i % 2 ? kRed : kBlue)) << i;
}

// Steady sizes are rasterised once each, at exactly their drawn size, so they are copied
// unscaled; a size that changes every frame rasterises a few sizes, then takes size buckets
// until it settles.
TEST_F(RenderTest, SvgIsRasterisedAtItsDrawnSizeAndBucketedWhileResized) {
    auto* sr = addSprite("box", "red_square.svg", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
    auto side = [&](float want) {
        int w = 0, h = 0;
        SDL_QueryTexture(sr->sprite()->texture(Renderer::get()->sdl(), want, want), nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    frame(3);
    EXPECT_EQ(sr->sprite()->rasterCount(), 1);
    EXPECT_EQ(side(20.0f), std::pair(20, 20));
    sr->transform().setLocalScale({2.1f, 2.1f, 1.0f});  // 21 pixels
    frame(3);
    EXPECT_EQ(sr->sprite()->rasterCount(), 2);
    EXPECT_EQ(side(21.0f), std::pair(21, 21));

    for (int i = 0; i < 40; ++i) {  // a pulse: another size every frame
        const float s = 3.0f + 0.05f * static_cast<float>(i);
        sr->transform().setLocalScale({s, s, 1.0f});
        frame();
    }
    const int pulsed = sr->sprite()->rasterCount();
    // Three exact sizes per 30 frames and one picture per bucket crossed, not one a frame.
    EXPECT_LE(pulsed - 2, 10);
    EXPECT_THAT(pixel(80, 60), NearColor(kRed));

    frame(31);  // settled at 4.95: 49.5 pixels, rasterised exactly once more
    EXPECT_EQ(sr->sprite()->rasterCount(), pulsed + 1);
    EXPECT_EQ(side(50.0f), std::pair(50, 50));
}

namespace {
struct LineDrawer : Component {
    static void describe(TypeBuilder<LineDrawer>&) {}
    void onPostRender() override { Lines::drawLine({-8.0f, -1.95f, 5.0f}, {8.0f, -1.95f, 5.0f}, kBlue); }
    void onGUI() override { Lines::drawGuiBox(10.0f, 10.0f, 20.0f, 20.0f, kBlue, kRed); }
};
}  // namespace

TEST_F(RenderTest, LinesAndScreenBoxesDrawOverTheWorld) {
    TypeRegistry::instance().add<LineDrawer>("RenderTestLineDrawer");
    addSprite("box", "red_square.svg", {0.0f, 0.0f, 0.0f}, {8.0f, 8.0f, 1.0f});  // covers y 20..100
    GameObject::create("drawer")->addComponent<LineDrawer>();
    Lines::drawLine({-8.0f, 2.05f, 0.0f}, {8.0f, 2.05f, 0.0f}, kBlue);  // queued before the frame
    frame();
    EXPECT_THAT(pixel(80, 80), NearColor(kBlue));  // world y 2
    EXPECT_THAT(pixel(80, 40), NearColor(kBlue));  // world y -2, from onPostRender
    EXPECT_THAT(pixel(80, 50), NearColor(kRed));
    // Gui box at x 10..30, 10..30 from the top: screen y 90..110.
    EXPECT_THAT(pixel(20, 100), NearColor(kRed));
    EXPECT_THAT(pixel(10, 100), NearColor(kBlue));
    frame();
    EXPECT_THAT(pixel(80, 80), NearColor(kRed));  // lines last one frame
}

TEST_F(RenderTest, ParticleBurstIsRepeatableAndDies) {
    auto make = [](const char* name) {
        auto* g = GameObject::create(name);
        g->transform().setPosition({1.0f, 1.0f, 0.0f});
        auto* ps = g->addComponent<ParticleSystem>();
        ps->emitCount = 12;
        ps->lifetime = 0.5f;
        ps->gravityModifier = 1.0f;
        ps->startSpeedMin = ps->startSpeedMax = 2.0f;
        ps->setSortingLayer("Particles");
        return ps;
    };
    auto* a = make("a");
    auto* b = make("b");
    frame();
    ASSERT_EQ(a->particleCount(), 12);
    frame(10);
    ASSERT_EQ(b->particleCount(), 12);
    float meanY = 0.0f;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_NEAR(glm::length(a->particles()[i].velocity - glm::vec2(0.0f, -9.81f * a->particles()[i].age)), 2.0f,
                    1e-3f);
        meanY += a->particles()[i].position.y / 12.0f;
    }
    EXPECT_LT(meanY, 1.0f);  // gravity pulled the burst down
    frame(30);
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_FALSE(a->isPlaying());
}

TEST(SpriteCodec, ReadsPathsAndSettingsAndRefusesBadForms) {
    SaveContext save;
    LoadContext load;
    std::shared_ptr<Sprite> s;
    using Codec = FieldCodec<std::shared_ptr<Sprite>>;
    EngineConfig cfg;
    cfg.assetsDir = enginetest::kRenderAssets;
    Engine engine(cfg);
    const std::string path = "data/red_square.svg";
    EXPECT_THROW(Codec::load(s, enginetest::renderData("red_square.svg"), load), FieldError);  // data names stay inside

    Codec::load(s, path, load);
    ASSERT_TRUE(s && s->ok());
    EXPECT_EQ(s->pixelWidth(), 100);
    EXPECT_EQ(Codec::save(s, save), path);
    EXPECT_EQ(Sprite::load(path), s);  // shared through the cache

    Codec::load(s, {{"path", path}, {"pixelsPerUnit", 50}, {"pivot", {0.5, 0.0}}}, load);
    EXPECT_EQ(s->worldSize(), glm::vec2(2.0f));
    EXPECT_EQ(s->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(Codec::save(s, save)["pixelsPerUnit"], 50.0);

    Codec::load(s, "", load);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(Codec::save(s, save), "");

    for (const nlohmann::json& bad : {nlohmann::json(3), nlohmann::json{{"pivot", {0, 0}}},
                                      nlohmann::json{{"path", path}, {"pixelsPerUnit", -1}},
                                      nlohmann::json{{"path", path}, {"tint", 1}}})
        EXPECT_THROW(Codec::load(s, bad, load), FieldError) << bad.dump();
    Sprite::clearCache();
}

namespace {
struct HookCounter : Component {
    static void describe(TypeBuilder<HookCounter>&) {}
    void onPostRender() override { ++postRenders; }
    void onGUI() override { ++guis; }
    int postRenders = 0;
    int guis = 0;
};
}  // namespace

TEST_F(RenderTest, OnDemandDrawsOnlyRequestedOrCapturedFrames) {
    TypeRegistry::instance().add<HookCounter>("RenderTestHookCounter");
    auto* r = static_cast<RenderModule*>(Renderer::get());
    r->setDrawOnDemand(true);
    auto* hooks = GameObject::create("hooks")->addComponent<HookCounter>();
    auto* sr = addSprite("box", "red_square.svg", {0.0f, 0.0f, 0.0f}, {8.0f, 8.0f, 1.0f});
    frame(5);
    EXPECT_EQ(r->framesDrawn(), 0);
    EXPECT_EQ(hooks->postRenders + hooks->guis, 0);
    EXPECT_EQ(sr->sprite()->rasterCount(), 0);

    r->requestFrame();
    frame(2);  // the first of the two is drawn
    EXPECT_EQ(r->framesDrawn(), 1);
    EXPECT_EQ(hooks->postRenders, 1);
    EXPECT_EQ(hooks->guis, 1);

    bool wantNext = false;
    r->setFrameWanted([&] { return wantNext; });
    wantNext = true;
    frame();
    EXPECT_TRUE(r->frameDrawn());
    wantNext = false;

    // A capture of a frame that was skipped draws it, from the state of now.
    sr->transform().setPosition({20.0f, 0.0f, 0.0f});
    frame();
    EXPECT_FALSE(r->frameDrawn());
    sr->transform().setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_THAT(pixel(80, 60), NearColor(kRed));
    EXPECT_EQ(r->framesDrawn(), 3);
    EXPECT_THAT(pixel(5, 5), NearColor(kBackground));  // the same frame: not drawn again
    EXPECT_EQ(r->framesDrawn(), 3);
}

// Loading an SVG reads its size from the file and rasterises nothing; the size must be the
// one the rasteriser gives, for every sprite the game ships.
TEST_F(RenderTest, SvgLoadReadsTheNaturalSizeWithoutRasterising) {
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(SHAMBLE_SOURCE_DIR) + "/assets/sprites")) {
        if (e.path().extension() != ".svg") continue;
        SCOPED_TRACE(e.path().filename().string());
        auto s = Sprite::load(e.path().string());
        ASSERT_TRUE(s->ok());
        EXPECT_EQ(s->rasterCount(), 0);
        SDL_Surface* surf = IMG_Load(e.path().string().c_str());
        ASSERT_NE(surf, nullptr);
        EXPECT_EQ(s->pixelWidth(), surf->w);
        EXPECT_EQ(s->pixelHeight(), surf->h);
        SDL_FreeSurface(surf);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// Sprites are found by name in the running engine's assets: an engine on other assets loads
// its own picture of the same name, not the one an earlier engine kept.
TEST_F(RenderTest, SpriteCarriedOverFromAnEngineOnOtherAssets) {
    auto svg = [](int size) {
        const std::string n = std::to_string(size);
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\"/>";
    };
    testsupport::TempFolder first{"sprite-first"}, second{"sprite-second"};
    first.write("sprites/box.svg", svg(8));
    second.write("sprites/box.svg", svg(16));
    for (const auto& [folder, size] : {std::pair{&first, 8}, std::pair{&second, 16}}) {
        EngineConfig cfg = config();
        cfg.assetsDir = folder->str();
        start(cfg);
        EXPECT_EQ(Sprite::load("sprites/box.svg")->pixelWidth(), size) << folder->str();
    }
}

// A frame that would look like the last one made is not made again, and what is on screen
// stays right: a move, or new pixels in a picture under the same drawing calls, make it.
TEST_F(RenderTest, UnchangedFrameIsNotMadeAgain) {
    auto* r = static_cast<RenderModule*>(Renderer::get());
    auto* box = addSprite("box", "red_square.svg", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});  // x 70..90
    auto pic = std::make_shared<Picture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) pic->setPixel(x, y, kBlue);
    pic->apply();
    auto* patch = GameObject::create("patch")->addComponent<SpriteRenderer>();
    patch->setSprite(Sprite::fromPicture(pic, 10.0f));  // one unit: x 105..115, y 55..65
    patch->transform().setPosition({3.0f, 0.0f, 0.0f});
    frame(2);
    const long long made = r->framesPlayed();
    frame(3);
    EXPECT_EQ(r->framesDrawn(), 5);
    EXPECT_EQ(r->framesPlayed(), made) << "three frames like the last";
    EXPECT_THAT(pixel(80, 60), NearColor(kRed));

    box->transform().setPosition({-4.0f, 0.0f, 0.0f});  // x 30..50
    frame();
    EXPECT_EQ(r->framesPlayed(), made + 1);
    EXPECT_THAT(pixel(80, 60), NearColor(kBackground));
    EXPECT_THAT(pixel(40, 60), NearColor(kRed));

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) pic->setPixel(x, y, kRed);
    pic->apply();
    frame();
    EXPECT_EQ(r->framesPlayed(), made + 2);
    EXPECT_THAT(pixel(110, 60), NearColor(kRed));
}

// A large raster is read back from the disk cache by a later run; a damaged or foreign file
// is not trusted, and the picture is rasterised again.
TEST_F(RenderTest, LargeRasterComesBackFromTheDiskCache) {
    const std::string dir = ::testing::TempDir() + "rasters_" +
                            std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    std::filesystem::remove_all(dir);
    raster_cache::setFolder(dir);
    camera_->setOrthographicSize(1.0f);  // 60 pixels a unit: the square is 300 x 300 at scale 5
    std::vector<std::vector<std::uint8_t>> shots;
    auto run = [&] {
        Sprite::clearCache();
        auto* sr = addSprite("box", "red_square.svg", {0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 1.0f});
        frame();
        const int rastered = sr->sprite()->rasterCount();
        const Color c = pixel(80, 60);
        shots.push_back(Renderer::get()->captureRect(0, 0, 160, 120)->bytes());
        GameObject::destroy(&sr->gameObject());
        frame();
        return std::pair{rastered, c};
    };
    auto [first, c1] = run();
    EXPECT_EQ(first, 1);
    EXPECT_THAT(c1, NearColor(kRed));
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);

    auto [second, c2] = run();
    EXPECT_EQ(second, 0) << "read back, not rasterised";
    EXPECT_THAT(c2, NearColor(kRed));
    EXPECT_EQ(shots[0], shots[1]) << "the raster read back draws the same pixels";

    std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) - 7);
    auto [third, c3] = run();
    EXPECT_EQ(third, 1) << "a short file is rasterised again";
    EXPECT_THAT(c3, NearColor(kRed));
    raster_cache::setFolder("");
    std::filesystem::remove_all(dir);
}

// A page's limits: new rasters beyond the frame's budget wait for the next frame (drawn
// meanwhile as nothing), and big ones are made at half size yet cover their whole rectangle.
TEST_F(RenderTest, PageRasterLimitsSpreadNewPicturesOverFramesAndHalveBigOnes) {
    struct Reset {
        ~Reset() {
            Sprite::setRasterBudget(0.0);
            Sprite::setHalvedRasterPixels(0);
        }
    } reset;
    Sprite::setRasterBudget(1e-9);  // the first raster of a frame spends it all
    Sprite::setHalvedRasterPixels(300);
    auto* a = addSprite("a", "red_square.svg", {-3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});  // x 40..60, y 50..70
    auto* b = addSprite("b", "halves.svg", {3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});       // x 100..120
    frame();
    EXPECT_EQ(a->sprite()->rasterCount() + b->sprite()->rasterCount(), 1);
    frame();
    EXPECT_EQ(a->sprite()->rasterCount(), 1);
    EXPECT_EQ(b->sprite()->rasterCount(), 1);
    int w = 0, h = 0;
    SDL_QueryTexture(a->sprite()->texture(Renderer::get()->sdl(), 20.0f, 20.0f), nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(10, 10));  // 400 pixels asked for, above the limit
    EXPECT_THAT(pixel(41, 51), NearColor(kRed));
    EXPECT_THAT(pixel(58, 68), NearColor(kRed));
    EXPECT_THAT(pixel(102, 60), NearColor(kRed));
    EXPECT_THAT(pixel(118, 60), NearColor(kBlue));
}
