// Lines and buttons on a level's panels keep a clear gap, not just no overlap: the fail
// menu's reason line sat 3 reference pixels above Retry and read as part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/level/MainScript.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/support/frames.hpp"

namespace {

struct Edges {
    float x0, y0, x1, y1;
};

Edges edgesOf(const std::string& path) {
    engine::GameObject* g = engine::GameObject::find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    auto c = static_cast<engine::RectTransform&>(g->transform()).worldCorners();
    Edges e{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        e.x0 = std::min(e.x0, p.x);
        e.x1 = std::max(e.x1, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

// The vertical gap between a box above and a box below (negative: they overlap).
float gapBetween(const Edges& above, const Edges& below) { return above.y0 - below.y1; }

TEST(PanelClearance, TheFailReasonStandsClearOfTitleAndRetry) {
    struct Shape {
        int w, h;
    };
    for (Shape s : {Shape{1280, 720}, Shape{2340, 1080}, Shape{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        gametestsupport::resetGameProcessState();
        engine::EngineConfig config;
        config.screenWidth = s.w;
        config.screenHeight = s.h;
        auto e = gametestsupport::makeGameEngine(config);
        ASSERT_TRUE(e->scenes().loadSceneNow("level1"));
        testsupport::runFor(*e, 0.5);
        engine::GameObject::find("brain")->transform().setPosition({0.0f, -40.0f, 0.0f});  // the brain falls out
        testsupport::runFor(*e, 0.5);
        ASSERT_TRUE(game::MainScript::flags().isFail);
        engine::GameObject* reason = engine::GameObject::find("UICanvas/menu/failReason");
        ASSERT_NE(reason, nullptr) << "the fail menu says what fell";
        ASSERT_FALSE(reason->getComponent<engine::Text>()->text.empty());

        // 12 pixels of the 720-high reference screen, as large as the screen draws them.
        const float unit = std::min(s.w / 1280.0f, s.h / 720.0f);
        const Edges line = edgesOf("UICanvas/menu/failReason");
        EXPECT_GE(gapBetween(line, edgesOf("UICanvas/menu/btnRetry")), 12.0f * unit) << "the reason crowds Retry";
        EXPECT_GE(gapBetween(edgesOf("UICanvas/menu/menuTitle"), line), 0.0f) << "the reason runs into the title";
        e.reset();
    }
}

}  // namespace
