#pragma once
// An engine with the interface module (and optionally input and drawing) on a headless
// screen of a chosen size, with helpers that build canvases and rect objects from code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void TearDown() override { engine_.reset(); }

    void start(int width = 1280, int height = 720, bool withInput = false, bool withRender = false) {
        engine::log::clear();
        engine::EngineConfig cfg;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        engine_ = std::make_unique<engine::Engine>(cfg);
        engine::registerCoreTypes();
        engine::registerSceneTypes();
        engine::registerRenderTypes();
        engine::registerUiTypes();
        if (withInput) engine::installInputModule(*engine_);
        engine::installUiModule(*engine_);
        if (withRender) engine::installRenderModule(*engine_);
        ui_ = engine_->module<engine::UiModule>();
    }

    engine::GameObject* canvas(const std::string& name = "Canvas") {
        engine::GameObject* g = engine::GameObject::create(name, nullptr, true);
        g->addComponent<engine::Canvas>();
        return g;
    }

    static engine::RectTransform& rt(engine::GameObject* g) {
        return static_cast<engine::RectTransform&>(g->transform());
    }

    // A child placed by anchors, pivot, position and size.
    engine::GameObject* rect(const std::string& name, engine::GameObject* parent, glm::vec2 aMin, glm::vec2 aMax,
                             glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* g = engine::GameObject::create(name, &parent->transform(), true);
        rt(g).place(aMin, aMax, pivot, pos, size);
        return g;
    }
    // A centred box of the given size at a position from the canvas centre.
    engine::GameObject* box(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        return rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::UiModule* ui_ = nullptr;
};

}  // namespace uitest
