#pragma once
// A headless engine with only the render module, a 160 x 120 screen and a main camera at
// the origin whose orthographic size 6 makes 10 pixels a world unit: world (0, 0) is screen
// (80, 60) and world (x, y) is screen (80 + 10x, 60 + 10y).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <memory>
#include <string>

#include "engine/app/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/fresh_engine.hpp"

namespace glm {
inline void PrintTo(const vec4& v, std::ostream* os) {
    *os << "(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ")";
}
}  // namespace glm

namespace enginetest {

inline const engine::Color kBackground{0.0f, 1.0f, 0.0f, 1.0f};
inline const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Data files name sprites inside the assets folder; these tests use this folder as theirs.
inline const std::string kRenderAssets = std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/render";

inline std::string renderData(const std::string& name) {
    return std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/render/data/" + name;
}

class RenderTest : public testsupport::FreshEngineTest {
protected:
    engine::EngineConfig config() const override {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.screenWidth = 160;
        cfg.screenHeight = 120;
        cfg.assetsDir = kRenderAssets;
        return cfg;
    }
    void install(engine::Engine& e) override {
        engine::registerCoreTypes();
        engine::registerRenderTypes();
        engine::installRenderModule(e);
        // These tests look at every frame, as a window does.
        engine::Renderer::get()->setDrawOnDemand(false);
        auto* camObj = engine::GameObject::create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera_ = camObj->addComponent<engine::Camera>();
        camera_->setOrthographicSize(6.0f);
        camera_->setBackgroundColor(kBackground);
    }

    engine::SpriteRenderer* addSprite(const std::string& name, const std::string& file, glm::vec3 pos,
                                      glm::vec3 scale = glm::vec3(1.0f)) {
        auto* g = engine::GameObject::create(name);
        g->transform().setPosition(pos);
        g->transform().setLocalScale(scale);
        auto* sr = g->addComponent<engine::SpriteRenderer>();
        sr->setSprite(engine::Sprite::load(renderData(file)));
        return sr;
    }
    // Colour of one screen pixel of the last frame (origin bottom left).
    engine::Color pixel(int x, int y) { return engine::Renderer::get()->captureRect(x, y, 1, 1)->getPixel(0, 0); }

    engine::Camera* camera_ = nullptr;
};

// Colours compare to within a couple of steps of 255 (edges and scaling blend).
MATCHER_P(NearColor, c, "") {
    return std::abs(arg.r - c.r) < 0.02f && std::abs(arg.g - c.g) < 0.02f && std::abs(arg.b - c.b) < 0.02f &&
           std::abs(arg.a - c.a) < 0.02f;
}

}  // namespace enginetest
