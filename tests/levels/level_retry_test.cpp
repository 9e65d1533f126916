// The stuck notice's Retry starts the level again, as the pause and fail menus' Retry does:
// level 2, where a zombie left alone walks into the dip and gets nowhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace {

class LevelRetry : public gametestsupport::GameEngineTest {
protected:
    int loads(const std::string& scene) const {
        int n = 0;
        for (const std::string& s : engine_->scenes().loadedHistory()) n += s == scene;
        return n;
    }

};

TEST_F(LevelRetry, TheStuckNoticesRetryStartsTheLevelAgain) {
    ASSERT_TRUE(engine_->scenes().loadSceneNow("level2"));
    engine_->frame(1.0 / 60.0);  // the notice starts hidden
    auto noticeShown = [] {
        engine::GameObject* n = engine::GameObject::find("UICanvas/stuckNotice");
        return n && n->activeInHierarchy();
    };
    ASSERT_TRUE(runUntil(noticeShown, 40.0)) << "level 2 left alone gets stuck";
    gametestsupport::queueTap(*engine_, "UICanvas/stuckNotice/btnRetry");
    EXPECT_TRUE(runUntil([&] { return loads("level2") == 2; }, 1.0)) << "Retry did not load the level again";
    engine_->frame(1.0 / 60.0);
    EXPECT_FALSE(noticeShown()) << "a fresh start offers no retry";
}

}  // namespace
