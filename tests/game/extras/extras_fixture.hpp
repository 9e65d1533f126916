#pragma once
// A full headless engine with the game's types on a small 640x360 screen, and scenes given
// inline as JSON, for the stand-alone helpers (scene helpers, sharing, grid, scrolling).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/scene/scene_loader.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace extrastest {

class ExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametestsupport::resetGameProcessState();
        engine::EngineConfig config;
        config.screenWidth = 640;
        config.screenHeight = 360;
        engine_ = gametestsupport::makeGameEngine(config);
    }
    void TearDown() override {
        engine_.reset();
        gametestsupport::resetGameState();
    }
    // Builds the objects of a scene document into the running scene and starts them.
    void build(const std::string& objectsJson) {
        nlohmann::json doc = {{"version", 1}, {"name", "test"}, {"objects", nlohmann::json::parse(objectsJson)}};
        auto error = engine::buildFromJson(doc, "test.json");
        ASSERT_FALSE(error) << *error;
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    static engine::GameObject* obj(const std::string& path) { return engine::GameObject::find(path); }

    std::unique_ptr<engine::Engine> engine_;
};

// A camera 10 units behind the plane z = 0, showing 10 units from bottom to top.
inline const char* cameraJson =
    R"({"name": "Main Camera", "transform": {"position": [1, 2, -10]},
        "components": [{"type": "Camera", "orthographicSize": 5}]})";

}  // namespace extrastest
