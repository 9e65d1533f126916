#pragma once
// An engine with the interface module (and optionally input and drawing) on a headless
// screen of a chosen size, with helpers that build canvases and rect objects from code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/registration.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/support/fresh_engine.hpp"

namespace uitest {

class UiTest : public testsupport::FreshEngineTest {
protected:
    // Each test starts its engine on the screen it needs.
    void SetUp() override {}

    void start(int width = 1280, int height = 720, bool withInput = false, bool withRender = false) {
        withInput_ = withInput;
        withRender_ = withRender;
        engine::EngineConfig cfg;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        FreshEngineTest::start(cfg);
        ui_ = engine_->module<engine::UiModule>();
    }
    void install(engine::Engine& e) override {
        engine::registerCoreTypes();
        engine::registerSceneTypes();
        engine::registerRenderTypes();
        engine::registerUiTypes();
        if (withInput_) engine::installInputModule(e);
        engine::installUiModule(e);
        if (withRender_) engine::installRenderModule(e);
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

    engine::UiModule* ui_ = nullptr;
    bool withInput_ = false;
    bool withRender_ = false;
};

}  // namespace uitest
