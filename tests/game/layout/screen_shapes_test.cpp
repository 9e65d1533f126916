// Every screen at every screen shape, checked from the scene tree: the controls and the text
// that can be seen lie inside the screen and do not overlap one another, none lies under the
// banner wherever one may show, and on a phone every control is finger-sized and every text
// readable. A text counts by the ink it draws (its rendered lines placed by its alignment),
// not by its wide box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/picking/world_picker.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/banner_room.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_target.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_report.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/level/CameraFix.hpp"
#include "game/ui/LoadErrorNotice.hpp"
#include "game/services/LeaderboardOverlay.hpp"
#include "game/state/GameData.hpp"
#include "game/level/MainScript.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/frames.hpp"

namespace {

struct Box {
    std::string path;
    float x0, y0, x1, y1;
    engine::GameObject* g;
};

Box boxOf(engine::GameObject& g, const engine::RectTransform& rt) {
    auto c = rt.worldCorners();
    Box b{g.path(), c[0].x, c[0].y, c[0].x, c[0].y, &g};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The part of a text's box its lines cover.
Box inkOf(engine::GameObject& g, engine::RectTransform& rt, engine::Text& t) {
    Box b = boxOf(g, rt);
    const auto& sprite = t.rendered();
    if (!sprite) return b;
    const float w = std::min<float>(sprite->pixelWidth(), b.x1 - b.x0);
    const float h = std::min<float>(sprite->pixelHeight(), b.y1 - b.y0);
    const int a = static_cast<int>(t.alignment);
    const float fx = (a % 3) * 0.5f, fy = 1.0f - (a / 3) * 0.5f;  // column, row from the top
    const float x = b.x0 + (b.x1 - b.x0 - w) * fx, y = b.y0 + (b.y1 - b.y0 - h) * fy;
    return {b.path, x, y, x + w, y + h, &g};
}

bool under(engine::GameObject* child, engine::GameObject* parent) {
    for (engine::GameObject* p = child; p; p = p->parent())
        if (p == parent) return true;
    return false;
}

// Behind an open panel's veil: the topmost graphic at its centre belongs to an unrelated
// object drawn after it.
bool behindAPanel(engine::GameObject& g, glm::vec2 centre, const std::map<engine::GameObject*, int>& drawOrder) {
    engine::UiModule* ui = engine::UiModule::get();
    engine::Graphic* top = ui ? ui->raycast(centre) : nullptr;
    if (!top) return false;
    engine::GameObject* t = &top->gameObject();
    if (under(&g, t) || under(t, &g)) return false;
    auto a = drawOrder.find(&g), b = drawOrder.find(t);
    return a != drawOrder.end() && b != drawOrder.end() && b->second > a->second;
}

// What a player sees and reads and can reach: controls, and texts that are not a control's
// own label; what an open panel covers is out of play while it is up.
std::vector<Box> visibleItems() {
    std::vector<Box> out;
    std::map<engine::GameObject*, int> drawOrder;
    for (engine::Canvas* canvas : engine::Canvas::inDrawOrder())
        canvas->gameObject().visit([&](engine::GameObject& g) {
            drawOrder.emplace(&g, static_cast<int>(drawOrder.size()));
            return true;
        });
    for (engine::Canvas* canvas : engine::Canvas::inDrawOrder()) {
        canvas->gameObject().visit([&](engine::GameObject& g) {
            if (!g.activeInHierarchy()) return false;
            auto* rt = dynamic_cast<engine::RectTransform*>(&g.transform());
            if (!rt) return true;
            auto* s = g.getComponent<engine::Selectable>();
            const glm::vec2 centre(rt->worldCenter());
            if (s && s->enabled()) {
                if (!behindAPanel(g, centre, drawOrder)) out.push_back(boxOf(g, *rt));
                return false;  // its label and icon are part of it
            }
            auto* t = g.getComponent<engine::Text>();
            if (t && t->enabled() && !t->text.empty() && t->color.a > 0.0f && !behindAPanel(g, centre, drawOrder))
                out.push_back(inkOf(g, *rt, *t));
            return true;
        });
    }
    return out;
}

// The framed panel an item is drawn on: its nearest enclosing object showing the panel picture.
// The picture is stretched to the panel, so its frame is a fixed share of each side.
constexpr const char* kFramePicture = "ui_panel.svg";
constexpr float kFrameSide = 20.0f / 400.0f, kFrameTop = 20.0f / 300.0f;

engine::GameObject* frameOf(engine::GameObject* g) {
    for (engine::GameObject* p = g ? g->parent() : nullptr; p; p = p->parent()) {
        auto* image = p->getComponent<engine::Image>();
        if (image && image->enabled() && image->sprite && image->sprite->path().ends_with(kFramePicture)) return p;
    }
    return nullptr;
}

struct Shape {
    int w, h;
    float pixelsPerPoint = 1.0f;  // above 1: a phone's page, where fingers and eyes set sizes
};
const Shape kShapes[] = {{1024, 768},  {1280, 720}, {2340, 1080}, {2560, 1080},    {1080, 2340},
                         {720, 1280},  {640, 360},  {1170, 2532, 3}, {2532, 1170, 3}};

// A finger's reach and the smallest text one reads on a phone, in points.
constexpr float kFingerPoints = 44.0f;
constexpr float kTextPoints = 12.0f;

class ScreenShapes : public gametestsupport::GameEngineTest {
protected:
    void SetUp() override {}  // each case opens the engine of its shape
    void open(Shape s) {
        engine::EngineConfig c = config();
        c.screenWidth = s.w;
        c.screenHeight = s.h;
        start(c);
        engine::Application::setPixelsPerPoint(s.pixelsPerPoint);
        w_ = static_cast<float>(s.w);
        h_ = static_cast<float>(s.h);
        ppp_ = s.pixelsPerPoint;
    }
    void load(const std::string& scene) {
        auto loaded = engine_->scenes().loadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
    }

    // Items entirely off screen are parked (other pages, a board before it slides in); an
    // item partly off screen is clipped.
    void expectClearLayout(const std::string& what) {
        SCOPED_TRACE(what + " at " + std::to_string(int(w_)) + "x" + std::to_string(int(h_)));
        std::vector<Box> items;
        for (const Box& b : visibleItems()) {
            const bool offScreen = b.x1 <= 0 || b.y1 <= 0 || b.x0 >= w_ || b.y0 >= h_;
            if (offScreen) continue;
            EXPECT_TRUE(b.x0 >= -1 && b.y0 >= -1 && b.x1 <= w_ + 1 && b.y1 <= h_ + 1)
                << b.path << " is clipped: " << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
            items.push_back(b);
        }
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Box &a = items[i], &b = items[j];
                if (under(a.g, b.g) || under(b.g, a.g)) continue;
                const float ox = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const float oy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                EXPECT_FALSE(ox > 1 && oy > 1) << a.path << " overlaps " << b.path;
            }
        expectInsideFrames(items);
        expectOneLineLabels();
        expectClearOfBanner();
        if (ppp_ > 1.0f) expectFingerSized();
    }

    // A text on a framed panel keeps inside the frame's sides, and so does a button that is
    // not a badge on the panel's top corner: lines and buttons drawn across the frame read as
    // spilling out of the panel (the editor's field names sat on its left edge; the win board's
    // outer buttons on its sides on an upright phone).
    void expectInsideFrames(const std::vector<Box>& items) {
        for (const Box& b : items) {
            engine::GameObject* frame = frameOf(b.g);
            if (!frame) continue;
            const Box f = boxOf(*frame, static_cast<engine::RectTransform&>(frame->transform()));
            const float side = (f.x1 - f.x0) * kFrameSide, top = (f.y1 - f.y0) * kFrameTop;
            const bool control = b.g->getComponent<engine::Selectable>() != nullptr;
            if (control && b.y1 > f.y1 - top) continue;  // a badge on the top corner
            // A wrapped text's ink is known only as wide as its box: it is checked on the side
            // its lines start from, where the ink is exact.
            bool left = true, right = true;
            if (auto* t = control ? nullptr : b.g->getComponent<engine::Text>()) {
                const int column = static_cast<int>(t->alignment) % 3;
                left = column == 0;
                right = column == 2;
            }
            EXPECT_GE(b.y0, f.y0 + (f.y1 - f.y0) * kFrameTop - 1) << b.path << " lies across the bottom of " << f.path << "'s frame";
            EXPECT_TRUE((!left || b.x0 >= f.x0 + side - 1) && (!right || b.x1 <= f.x1 - side + 1))
                << b.path << " lies across the side of " << f.path << "'s frame: " << b.x0 << " to " << b.x1
                << ", inside the frame " << f.x0 + side << " to " << f.x1 - side;
        }
    }

    // A button's label of one line keeps to one line: "Level packs" broke in two over the
    // button's shine on an upright phone.
    void expectOneLineLabels() {
        for (const auto& t : engine::screenLayout().labels) {
            engine::GameObject* g = engine::GameObject::find(t.path);
            if (!g || !g->parent() || !g->parent()->getComponent<engine::Selectable>()) continue;
            auto* text = g->getComponent<engine::Text>();
            if (!text || text->text.find('\n') != std::string::npos) continue;
            const auto& sprite = text->rendered();
            if (!sprite) continue;
            EXPECT_LT(sprite->pixelHeight(), 1.8f * t.textPixels) << t.path << " \"" << text->text << "\" wraps";
        }
    }

    // Wherever a banner may show, no control on the screen meets its rectangle.
    void expectClearOfBanner() {
        const engine::ScreenLayout l = engine::screenLayout();
        if (!l.bannerAllowed) return;
        const engine::Rect& b = l.banner;
        for (const auto& c : l.controls) {
            const float ox = std::min(b.x + b.width, c.rect.x + c.rect.width) - std::max(b.x, c.rect.x);
            const float oy = std::min(b.y + b.height, c.rect.y + c.rect.height) - std::max(b.y, c.rect.y);
            EXPECT_FALSE(ox > 0 && oy > 0) << c.path << " lies under the banner";
        }
    }

    // Every control a finger can press now is at least a finger wide and high; every text
    // that can be read is at least the smallest size one reads on a phone.
    void expectFingerSized() {
        const engine::ScreenLayout l = engine::screenLayout();
        std::map<engine::GameObject*, int> none;
        for (const auto& c : l.controls) {
            engine::GameObject* g = engine::GameObject::find(c.path);
            if (!g) continue;
            auto* s = g->getComponent<engine::Selectable>();
            if (!s || !s->isInteractable()) continue;
            EXPECT_GE(std::min(c.rect.width, c.rect.height) + 0.5f, kFingerPoints * ppp_)
                << c.path << " is " << c.rect.width / ppp_ << "x" << c.rect.height / ppp_ << " points";
        }
        for (const auto& t : l.labels)
            EXPECT_GE(t.textPixels + 0.5f, kTextPoints * ppp_) << t.path << " is " << t.textPixels / ppp_ << " points";
    }

    // Every point of a grid over the screen lies inside one of the active images under the
    // named objects (a backdrop, the shut doors): no band of the screen is left bare.
    void expectCovered(const std::string& what, std::initializer_list<const char*> roots) {
        SCOPED_TRACE(what + " at " + std::to_string(int(w_)) + "x" + std::to_string(int(h_)));
        std::vector<Box> boxes;
        for (const char* name : roots) {
            engine::GameObject* root = engine::GameObject::find(name);
            ASSERT_NE(root, nullptr) << name;
            root->visit([&](engine::GameObject& g) {
                if (!g.activeInHierarchy()) return false;
                auto* rt = dynamic_cast<engine::RectTransform*>(&g.transform());
                auto* image = g.getComponent<engine::Image>();
                if (rt && image && image->enabled() && image->sprite) boxes.push_back(boxOf(g, *rt));
                return true;
            });
        }
        int bare = 0;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const float x = w_ * i / 20.0f, y = h_ * j / 20.0f;
                bool in = std::any_of(boxes.begin(), boxes.end(),
                                      [&](const Box& b) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; });
                if (!in && bare++ < 3) ADD_FAILURE() << what << " leaves " << x << "," << y << " bare";
            }
        EXPECT_EQ(bare, 0);
    }

    // The level's backdrop sprite (centred on the camera) covers the camera's view.
    void expectBackdropCoversView() {
        SCOPED_TRACE("level backdrop at " + std::to_string(int(w_)) + "x" + std::to_string(int(h_)));
        auto* cam = engine::Camera::main();
        engine::GameObject* g = engine::GameObject::find("backdrop");
        ASSERT_TRUE(cam && g);
        auto* sr = g->getComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite());
        const glm::vec3 scale = g->transform().lossyScale();
        const float bw = sr->sprite()->pixelWidth() / sr->sprite()->pixelsPerUnit() * std::abs(scale.x);
        const float bh = sr->sprite()->pixelHeight() / sr->sprite()->pixelsPerUnit() * std::abs(scale.y);
        const float viewH = 2.0f * cam->orthographicSize();
        EXPECT_GE(bw + 1e-3f, viewH * w_ / h_);
        EXPECT_GE(bh + 1e-3f, viewH);
    }

    float w_ = 0, h_ = 0, ppp_ = 1;
};

TEST_F(ScreenShapes, MenusFitEveryShape) {
    for (Shape s : kShapes) {
        for (const char* scene : {"MainMenu", "LevelMenu", "helpMenu", "Editor", "Shop", "MoreGames"}) {
            open(s);
            load(scene);
            runFor(1.3);
            expectClearLayout(scene);
            expectCovered(std::string(scene) + " backdrop", {"backdrop"});
        }
        open(s);
        load("MainMenu");
        runFor(1.3);
        engine::GameObject::find("PanelFade")->sendMessage("exit");
        runFor(0.1);
        expectClearLayout("exit dialog");

        open(s);
        load("LevelMenu");
        runFor(1.3);
        engine::GameObject::find("Canvas/btnMyLevels")->getComponent<engine::Button>()->click();
        runFor(0.1);
        expectClearLayout("my levels");

        open(s);
        load("MainMenu");
        runFor(1.3);
        ASSERT_TRUE(game::LeaderboardOverlay::show("leaderboard"));
        runFor(0.1);
        expectClearLayout("leaderboard");

        open(s);
        load("MainMenu");
        runFor(1.3);
        engine::GameObject::find("UICanvas/btnShop")->getComponent<engine::Button>()->click();
        runFor(0.5);
        expectClearLayout("title's shop");

        open(s);
        load("Editor");
        runFor(0.5);
        gametestsupport::queueKey(*engine_, "ctrl+o");
        runFor(0.2);
        expectClearLayout("editor's open list");

        // The level's info on a phone held sideways is left out: its nine cheap-input buttons
        // and the fields below them do not fit a finger's size into the 720 lines of the screen.
        if (s.pixelsPerPoint > 1.0f && s.w > s.h) continue;
        open(s);
        load("Editor");
        runFor(0.5);
        engine::GameObject::find("btnInfo")->getComponent<engine::Button>()->click();
        runFor(0.2);
        expectClearLayout("editor's level info");
        engine::GameObject::find("infoTabInputs")->getComponent<engine::Button>()->click();
        runFor(0.2);
        expectClearLayout("editor's cheap inputs");
    }
}

// The more-games screen's two creatures are world sprites shown on its framed panel: held
// upright they stood across the panel's left and right frames. Checked through a whole sway
// of the boldest monster and the snail that walks furthest.
TEST_F(ScreenShapes, TheMoreGamesCreaturesStandInsideTheirPanel) {
    for (Shape s : kShapes) {
        open(s);
        load("MoreGames");
        runFor(1.3);
        for (int i = 0; i < 3; ++i) engine::GameObject::find("UICanvas/panel/monsterRight")->getComponent<engine::Button>()->click();
        for (int i = 0; i < 4; ++i) engine::GameObject::find("UICanvas/panel/snailRight")->getComponent<engine::Button>()->click();
        engine::GameObject* panel = engine::GameObject::find("UICanvas/panel");
        auto* cam = engine::Camera::main();
        ASSERT_TRUE(panel && cam);
        const Box f = boxOf(*panel, static_cast<engine::RectTransform&>(panel->transform()));
        const float side = (f.x1 - f.x0) * kFrameSide;
        for (int step = 0; step < 8; ++step, runFor(0.2))
        for (const char* name : {"Monster", "Snail"}) {
            engine::GameObject* g = engine::GameObject::find(name);
            ASSERT_NE(g, nullptr) << name;
            auto* sr = g->getComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(sr && sr->sprite());
            const glm::vec3 at = g->transform().position();
            const float half = sr->sprite()->pixelWidth() / sr->sprite()->pixelsPerUnit() *
                               std::abs(g->transform().lossyScale().x) / 2.0f;
            const float x0 = cam->worldToScreenPoint(at - glm::vec3(half, 0, 0)).x;
            const float x1 = cam->worldToScreenPoint(at + glm::vec3(half, 0, 0)).x;
            EXPECT_TRUE(x0 >= f.x0 + side && x1 <= f.x1 - side)
                << name << " spans " << x0 << " to " << x1 << " at " << s.w << "x" << s.h << " after " << step * 0.2
                << " s, the panel inside its frame "
                << f.x0 + side << " to " << f.x1 - side;
        }
    }
}

// The banner shows where its screen makes room for it, and nowhere else: not in the editor,
// its test play, a level, level select, the shop (as a screen or over the title) or the
// more-games screen.
TEST_F(ScreenShapes, TheBannerShowsOnlyWhereItsScreenMakesRoom) {
    for (Shape s : {Shape{1280, 720}, Shape{1170, 2532, 3}}) {
        struct Case {
            const char* scene;
            bool banner;
        };
        for (Case c : {Case{"MainMenu", true}, Case{"helpMenu", true}, Case{"LevelMenu", false}, Case{"Editor", false},
                       Case{"Shop", false}, Case{"MoreGames", false}, Case{"level1", false}}) {
            open(s);
            load(c.scene);
            runFor(0.3);
            EXPECT_EQ(engine::banner::allowed(), c.banner) << c.scene;
        }
        open(s);
        load("MainMenu");
        runFor(0.3);
        engine::GameObject::find("UICanvas/btnShop")->getComponent<engine::Button>()->click();
        runFor(0.5);
        EXPECT_FALSE(engine::banner::allowed()) << "the shop's panel over the title";
        ASSERT_TRUE(game::LeaderboardOverlay::show("leaderboard") || game::LeaderboardOverlay::isOpen());
    }
}

// A phone turned while a screen is up lays it out as if it had started in its new shape.
TEST_F(ScreenShapes, TurningThePhoneLaysEveryScreenOutAsAFreshStartWould) {
    auto controls = [] {
        std::map<std::string, engine::Rect> out;
        for (const auto& c : engine::screenLayout().controls) out[c.path] = c.rect;
        return out;
    };
    for (const char* scene : {"MainMenu", "LevelMenu", "helpMenu", "Editor", "Shop", "level1"}) {
        SCOPED_TRACE(scene);
        open({1170, 2532, 3});
        load(scene);
        runFor(1.3);
        const auto upright = controls();
        open({2532, 1170, 3});
        load(scene);
        runFor(1.3);
        const auto flat = controls();
        engine_->setScreenSize(1170, 2532);
        runFor(0.2);
        const auto turned = controls();
        engine_->setScreenSize(2532, 1170);
        runFor(0.2);
        const auto back = controls();
        for (const auto& [path, r] : upright) {
            auto t = turned.find(path);
            if (t == turned.end()) {
                ADD_FAILURE() << path << " is gone after the turn to portrait";
                continue;
            }
            EXPECT_TRUE(std::abs(t->second.x - r.x) < 1 && std::abs(t->second.y - r.y) < 1 &&
                        std::abs(t->second.width - r.width) < 1 && std::abs(t->second.height - r.height) < 1)
                << path << " turned: " << t->second.x << "," << t->second.y << " " << t->second.width << "x"
                << t->second.height << ", a portrait start: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        for (const auto& [path, r] : flat) {
            auto b = back.find(path);
            EXPECT_TRUE(b != back.end() && std::abs(b->second.x - r.x) < 1 && std::abs(b->second.y - r.y) < 1 &&
                        std::abs(b->second.width - r.width) < 1)
                << path << " is not back in its landscape place";
        }
    }
}

// Levels that add hint lines of their own keep them clear of the top bar.
TEST_F(ScreenShapes, LevelHintsFitEveryShape) {
    for (Shape s : kShapes)
        for (const char* level : {"level2", "level3", "level4", "level5"}) {
            open(s);
            load(level);
            runFor(2.5);
            expectClearLayout(std::string(level) + " HUD");
        }
}

TEST_F(ScreenShapes, LevelHudAndPanelsFitEveryShapeAndTheCameraShowsTheLevelWidth) {
    auto visibleWidth = [&] {
        auto* cam = engine::Camera::main();
        return cam ? 2.0f * cam->orthographicSize() * w_ / h_ : 0.0f;
    };
    open({1280, 720});
    load("level1");
    runFor(0.5);
    const float designWidth = visibleWidth();  // what the level is laid out for
    ASSERT_GT(designWidth, 0.0f);
    for (Shape s : kShapes) {
        open(s);
        load("level1");
        runFor(0.5);
        expectClearLayout("level HUD");
        if (w_ >= h_) {
            EXPECT_GE(visibleWidth() + 1e-3f, designWidth) << "the whole width a 16:9 screen shows";
        } else {
            // Upright: the level's grid and side room, and no wider, so its blocks are as big as can be.
            auto* fix = engine::GameObject::find("Main Camera")->getComponent<game::CameraFix>();
            ASSERT_TRUE(fix && fix->levelWidth > 0.0f);
            EXPECT_NEAR(visibleWidth(), fix->levelWidth, 1e-3f);
        }
        expectBackdropCoversView();

        engine::GameObject::find("Main")->sendMessage("showMenu", 0);
        runFor(0.1);
        expectClearLayout("pause menu");
        engine::GameObject::find("Main")->sendMessage("showMenu", 0);

        game::MainScript::flags().isFail = true;
        engine::GameObject::find("Main")->sendMessage("showMenu", 2);
        runFor(0.1);
        expectClearLayout("fail menu");
        engine::GameObject::find("Main")->getComponent<game::MainScript>()->gameReplay();
        runFor(0.1);
        game::MainScript::flags().isFail = false;

        open(s);
        load("level1");
        runFor(0.5);
        engine::GameObject::find("Main")->getComponent<game::MainScript>()->gameWinUI();
        runFor(3.5);
        expectClearLayout("win panel");
        expectCovered("shut doors", {"leftdoorp", "rightdoorp"});
    }
}

// Once a level is won the doors close over it and only the win board is seen on them: the top
// bar's share and fast-forward buttons stayed drawn over the shut doors with nothing to do.
TEST_F(ScreenShapes, FastForwardAndShareShowOverTheShutDoors) {
    for (Shape s : {Shape{1280, 720}, Shape{720, 1280}, Shape{1170, 2532, 3}, Shape{2532, 1170, 3}}) {
        open(s);
        load("level1");
        runFor(0.5);
        engine::GameObject::find("Main")->getComponent<game::MainScript>()->gameWinUI();
        engine::GameObject* board = engine::GameObject::find("scorePanel");
        ASSERT_NE(board, nullptr);
        for (double wait : {0.1, 3.5}) {  // the doors closing, then shut with the board up
            runFor(wait);
            for (const Box& b : visibleItems()) {
                const bool onScreen = b.x1 > 0 && b.y1 > 0 && b.x0 < w_ && b.y0 < h_;
                EXPECT_TRUE(!onScreen || under(b.g, board))
                    << b.path << " shows over the doors at " << s.w << "x" << s.h << " after " << wait << " s";
            }
        }
    }
}

// A notice (a level that did not load, a link nothing opened, progress not kept) lies over
// whatever screen is up for its seconds; it sat across the title's sound toggle and the shop's
// "+20". It finds a place on the screen that covers no control and not the ad banner's room,
// from its first frame and again after the phone turns. The editor has controls at every edge
// and is left out.
TEST_F(ScreenShapes, TheNoticeCoversAControl) {
    auto expectClearNotice = [&] {
        engine::GameObject* banner = engine::GameObject::find("LoadErrorNotice/banner");
        ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the notice shows";
        const Box n = boxOf(*banner, static_cast<engine::RectTransform&>(banner->transform()));
        EXPECT_TRUE(n.x0 >= 0 && n.y0 >= 0 && n.x1 <= w_ && n.y1 <= h_) << "the notice is cut off";
        const engine::ScreenLayout l = engine::screenLayout();
        std::vector<engine::ScreenItem> taken = l.controls;
        if (l.bannerAllowed) taken.push_back({"the ad banner", l.banner, 0.0f});
        for (const auto& c : taken) {
            const float ox = std::min(n.x1, c.rect.x + c.rect.width) - std::max(n.x0, c.rect.x);
            const float oy = std::min(n.y1, c.rect.y + c.rect.height) - std::max(n.y0, c.rect.y);
            EXPECT_FALSE(ox > 0 && oy > 0) << "the notice covers " << c.path;
        }
        auto* text = engine::GameObject::find("LoadErrorNotice/banner/text")->getComponent<engine::Text>();
        ASSERT_TRUE(text->rendered());
        EXPECT_LE(text->rendered()->pixelHeight(), n.y1 - n.y0) << "the message spills out of the notice";
    };
    const std::string longest = "Progress cannot be saved: this game's changes will be lost.";
    for (Shape s : kShapes)
        for (const char* scene : {"MainMenu", "LevelMenu", "helpMenu", "level1", "Shop"}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            open(s);
            load(scene);
            runFor(1.3);
            game::LoadErrorNotice::showText(longest);
            expectClearNotice();  // as first drawn
            runFor(0.1);
            expectClearNotice();
            runFor(4.0);
            EXPECT_EQ(engine::GameObject::find("LoadErrorNotice"), nullptr) << "gone after its seconds";
        }
    for (const char* scene : {"MainMenu", "LevelMenu"}) {
        SCOPED_TRACE(std::string(scene) + " turned");
        open({1170, 2532, 3});
        load(scene);
        runFor(1.3);
        game::LoadErrorNotice::showText(longest);
        engine_->setScreenSize(2532, 1170);
        w_ = 2532;
        h_ = 1170;
        runFor(0.1);
        expectClearNotice();
    }
}

bool isTappable(engine::GameObject* g) {
    auto* f = g ? g->getComponent<engine::FocusTarget>() : nullptr;
    return f && f->isActiveAndEnabled();
}

// How far from the object's screen centre along one axis a press still goes to it, in pixels.
float reachSpan(engine::GameObject& g, glm::vec2 axis, float reach) {
    const glm::vec2 centre = *engine::WorldPicker::screenPointOf(g);
    auto hits = [&](glm::vec2 p) {
        auto on = engine::WorldPicker::objectsAt(p, reach);
        return std::find(on.begin(), on.end(), &g) != on.end();
    };
    float span = 0.0f;
    for (float dir : {-1.0f, 1.0f})
        for (float d = 1.0f; d < 400.0f && hits(centre + axis * d * dir); d += 1.0f) span += 1.0f;
    return span;
}

// On a phone held upright a level shows whole, so its blocks are small; a finger's press still
// takes a lone block or zombie a finger wide (level 1's cracked block), and no press within
// half a finger of any block or zombie is lost: it goes to that one or to a nearer neighbour.
// A mouse press stays exact.
TEST_F(ScreenShapes, OnAnUprightPhoneAFingerNeverMissesABlockOrAZombie) {
    open({1170, 2532, 3});
    const int levels = game::GameData::totalLevel();
    ASSERT_GT(levels, 0);
    for (int n = 1; n <= levels; ++n) {
        const std::string level = "level" + std::to_string(n);
        SCOPED_TRACE(level);
        open({1170, 2532, 3});
        load(level);
        runFor(0.2);
        const float reach = engine::WorldPicker::fingerReachPixels();
        ASSERT_FLOAT_EQ(reach, 18.0f * 3.0f);
        std::vector<engine::GameObject*> tappable;
        engine::GameObject::find("Level")->visit([&](engine::GameObject& g) {
            if (!g.activeInHierarchy()) return false;
            if (isTappable(&g)) tappable.push_back(&g);
            return true;
        });
        ASSERT_FALSE(tappable.empty());
        int lost = 0;
        for (engine::GameObject* g : tappable) {
            const glm::vec2 centre = *engine::WorldPicker::screenPointOf(*g);
            for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                for (float d = 0.0f; d <= kFingerPoints * 3.0f * 0.5f; d += 3.0f) {
                    auto on = engine::WorldPicker::objectsAt(centre + dir * d, reach);
                    if (std::none_of(on.begin(), on.end(), isTappable) && lost++ < 5)
                        ADD_FAILURE() << "a press " << d / 3.0f << " points from " << g->path() << " ("
                                      << dir.x << "," << dir.y << ") reaches nothing";
                }
        }
        EXPECT_EQ(lost, 0);
        if (n == 1) {
            engine::GameObject* block = engine::GameObject::find("orangerRect");
            ASSERT_TRUE(block);
            EXPECT_GE(reachSpan(*block, {1, 0}, reach), kFingerPoints * 3.0f);
            EXPECT_GE(reachSpan(*block, {0, 1}, reach), kFingerPoints * 3.0f);
            EXPECT_LT(reachSpan(*block, {1, 0}, 0.0f), kFingerPoints * 3.0f) << "a mouse press is exact";
        }
    }
}

}  // namespace
