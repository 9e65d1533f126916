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

class ExtrasTest : public gametestsupport::GameEngineTest {
protected:
    engine::EngineConfig config() const override {
        engine::EngineConfig c = GameEngineTest::config();
        c.screenWidth = 640;
        c.screenHeight = 360;
        return c;
    }
    // Builds the objects of a scene document into the running scene and starts them.
    void build(const std::string& objectsJson) {
        nlohmann::json doc = {{"version", 1}, {"name", "test"}, {"objects", nlohmann::json::parse(objectsJson)}};
        auto loaded = engine::buildFromJson(doc, "test.json");
        ASSERT_TRUE(loaded) << loaded.error();
        frame();
    }
    static engine::GameObject* obj(const std::string& path) { return engine::GameObject::find(path); }
};

// A camera 10 units behind the plane z = 0, showing 10 units from bottom to top.
inline const char* cameraJson =
    R"({"name": "Main Camera", "transform": {"position": [1, 2, -10]},
        "components": [{"type": "Camera", "orthographicSize": 5}]})";

}  // namespace extrastest
