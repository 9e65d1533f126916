// Toggle events, text rendering and layout groups.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

namespace {

class ControlsTest : public uitest::UiTest {};

TEST_F(ControlsTest, ToggleFiresOnlyOnChange) {
    start();
    GameObject* c = canvas();
    GameObject* g = box("toggle", c, {0, 0}, {100, 100});
    g->addComponent<Image>();
    auto* t = g->addComponent<Toggle>();
    Image* check = box("check", g, {0, 0}, {50, 50})->addComponent<Image>();
    t->graphic = Ref<Graphic>(check);
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](const Value& v) { seen.push_back(v.asBool()); });

    ASSERT_TRUE(t->isOn());
    t->setIsOn(true);
    EXPECT_TRUE(seen.empty()) << "same value: no event";
    t->setIsOn(false);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(check->visibilityAlpha(), 0.0f) << "checkmark hidden while off";
    t->setIsOn(false);
    EXPECT_EQ(seen.size(), 1u);

    ui_->layout();
    ui_->press(-1, {640, 360});
    ui_->release(-1, {640, 360});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(check->visibilityAlpha(), 1.0f);

    t->setIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    // The named operation that scene bindings call.
    EXPECT_TRUE(t->call("setIsOn", Value(true)));
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

TEST_F(ControlsTest, TextRendersUtf8AndCachesItsImage) {
    start();
    GameObject* c = canvas();
    auto* t = box("label", c, {0, 0}, {400, 60})->addComponent<Text>();
    t->fontSize = 32;
    t->text = "Zoë äéñ";
    std::shared_ptr<Sprite> spr = t->rendered();
    ASSERT_TRUE(spr && spr->ok());
    ASSERT_NE(spr->picture(), nullptr);
    const Picture& pic = *spr->picture();
    EXPECT_GT(pic.width(), 40);
    EXPECT_GT(pic.height(), 20);
    int inked = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) inked += pic.getPixel(x, y).a > 0.5f;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(log::count("font"), 0);

    t->color = Color(1, 0, 0, 1);
    t->rendered();
    EXPECT_EQ(t->renderCount(), 1) << "colour is a tint, not a new image";
    t->text = "ñ";
    t->rendered();
    EXPECT_EQ(t->renderCount(), 2);
    int narrow = t->rendered()->pixelWidth();
    EXPECT_LT(narrow, pic.width());

    // Wrapping at the rectangle's width makes the block taller.
    t->text = "one two three four five six seven eight nine ten";
    rt(&t->gameObject()).setSizeDelta({4000, 60});
    int oneLine = t->rendered()->pixelHeight();
    rt(&t->gameObject()).setSizeDelta({150, 60});
    EXPECT_GT(t->rendered()->pixelHeight(), oneLine * 2);
}

// Fonts come from the running engine's assets: a folder without them leaves its engine's
// text blank (with an error), and the next engine, on the game's assets, opens them again.
TEST_F(ControlsTest, FontMissingFromOneEngineStaysMissingInTheNext) {
    testsupport::TempFolder empty{"no-fonts"};
    EngineConfig cfg;
    cfg.assetsDir = empty.str();
    FreshEngineTest::start(cfg);
    EXPECT_EQ(FontCache::get(false, 20), nullptr);
    EXPECT_EQ(log::count("cannot open font", log::Level::Error), 1);
    FreshEngineTest::start(EngineConfig{});
    EXPECT_NE(FontCache::get(false, 20), nullptr);
}

TEST_F(ControlsTest, HugeRectsAskForTerabytes) {
    // A rect a million pixels wide made a text picture and a sprite raster that size (4 TB
    // asked of SDL under ASan, 3.3 GB used on the title); nothing wider than the screen is seen.
    start(640, 360, false, true);
    GameObject* c = canvas();
    auto* t = box("label", c, {0, 0}, {1e6f, 1e6f})->addComponent<Text>();
    t->fontSize = 1000000;
    t->alignment = TextAnchor::MiddleCenter;
    t->text = "wide";
    ASSERT_TRUE(t->rendered());
    EXPECT_LE(t->rendered()->pixelWidth(), 640 * 2);
    EXPECT_LE(t->rendered()->pixelHeight(), 2 * Text::kMaxFontPixels);

    // A megabyte of text is drawn as its head; bytes that are not UTF-8 as U+FFFD.
    t->fontSize = 12;
    t->text = std::string(1 << 20, 'x') + "\xFF";
    ASSERT_TRUE(t->rendered());
    EXPECT_LT(t->rendered()->pixelHeight(), 400);

    auto svg = Sprite::load(std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/render/data/red_square.svg");
    ASSERT_TRUE(svg->ok());
    SDL_Texture* tex = svg->texture(Renderer::get()->sdl(), 1e6f, 1e6f);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(tex, nullptr, nullptr, &w, &h), 0);
    EXPECT_LE(w, 2 * 640 * 3 / 2);
    EXPECT_LE(h, 2 * 640 * 3 / 2);
}

TEST_F(ControlsTest, GridPlacesActiveChildrenInRowsFromTheUpperLeft) {
    start();
    GameObject* c = canvas();
    // 500 x 300 panel whose upper-left corner is at screen (390, 510).
    GameObject* panel = box("grid", c, {0, 0}, {500, 300});
    auto* grid = panel->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {20, 0, 30, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(box("cell" + std::to_string(i), panel, {0, 0}, {10, 10}));
    kids[1]->setActive(false);  // skipped: the others close up
    ui_->layout();

    struct Want {
        int child;
        glm::vec2 upperLeft;
    };
    const float left = 390 + 20, top = 510 - 30;
    for (Want w : {Want{0, {left, top}}, Want{2, {left + 110, top}}, Want{3, {left + 220, top}},
                   Want{4, {left, top - 55}}, Want{5, {left + 110, top - 55}}}) {
        auto k = rt(kids[w.child]).worldCorners();
        EXPECT_NEAR(k[1].x, w.upperLeft.x, 0.01f) << "child " << w.child;
        EXPECT_NEAR(k[1].y, w.upperLeft.y, 0.01f) << "child " << w.child;
        EXPECT_EQ(rt(kids[w.child]).rect().size(), glm::vec2(100, 50));
    }
    EXPECT_EQ(grid->gridSize(5), glm::ivec2(3, 2));

    // Centred alignment shifts the whole block by half the spare width and height.
    grid->childAlignment = TextAnchor::MiddleCenter;
    ui_->layout();
    float spareX = 480 - 320, spareY = 270 - 105;
    EXPECT_NEAR(rt(kids[0]).worldCorners()[1].x, left + spareX / 2, 0.01f);
    EXPECT_NEAR(rt(kids[0]).worldCorners()[1].y, top - spareY / 2, 0.01f);
}

TEST_F(ControlsTest, HorizontalRowKeepsChildSizes) {
    start();
    GameObject* c = canvas();
    GameObject* row = box("row", c, {0, 0}, {400, 100});  // x 440..840
    auto* h = row->addComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleCenter;
    GameObject* a = box("a", row, {0, 0}, {50, 20});
    GameObject* b = box("b", row, {0, 0}, {100, 40});
    ui_->layout();
    // The row is 160 wide, centred: starts at 440 + 120.
    EXPECT_NEAR(rt(a).worldCorners()[0].x, 560, 0.01f);
    EXPECT_NEAR(rt(b).worldCorners()[0].x, 620, 0.01f);
    EXPECT_NEAR(rt(b).worldCenter().y, 360, 0.01f);
}

}  // namespace
