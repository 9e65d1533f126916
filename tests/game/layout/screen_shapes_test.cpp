// Every screen at every screen shape, checked from the scene tree: the controls and the text
// that can be seen lie inside the screen and do not overlap one another. A text counts by the
// ink it draws (its rendered lines placed by its alignment), not by its wide box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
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

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {2340, 1080}, {2560, 1080}, {1080, 2340}, {720, 1280}};

class ScreenShapes : public ::testing::Test {
protected:
    void open(Shape s) {
        gametestsupport::resetGameProcessState();
        engine::EngineConfig config;
        config.screenWidth = s.w;
        config.screenHeight = s.h;
        engine_.reset();
        engine_ = gametestsupport::makeGameEngine(config);
        w_ = static_cast<float>(s.w);
        h_ = static_cast<float>(s.h);
    }
    void TearDown() override {
        engine_.reset();
    }
    void load(const std::string& scene) {
        auto error = engine_->scenes().loadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
    }
    void runFor(double seconds) {
        testsupport::runFor(*engine_, seconds);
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

    std::unique_ptr<engine::Engine> engine_;
    float w_ = 0, h_ = 0;
};

TEST_F(ScreenShapes, MenusFitEveryShape) {
    for (Shape s : kShapes) {
        for (const char* scene : {"MainMenu", "LevelMenu", "helpMenu", "Editor"}) {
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
        EXPECT_GE(visibleWidth() + 1e-3f, designWidth) << "the whole width a 16:9 screen shows";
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

}  // namespace
