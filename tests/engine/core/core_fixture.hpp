#pragma once
// A bare engine (no modules) with a scene loader for ".test" entries that builds objects
// from code, for the object model, routine and scene-manager tests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace enginetest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
        engine::registerCoreTypes();
        engine_->scenes().addLoader(".test", [this](const std::string& path) -> std::optional<std::string> {
            std::string key = path.substr(path.rfind('/') + 1);
            auto it = builders_.find(key);
            if (it == builders_.end()) return "no builder for " + key;
            it->second();
            return std::nullopt;
        });
    }
    void TearDown() override { engine_.reset(); }

    void addScene(const std::string& name, std::function<void()> build) {
        auto list = engine_->scenes().buildList();
        list.push_back({name, name + ".test"});
        engine_->scenes().setBuildList(list);
        builders_[name + ".test"] = std::move(build);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::map<std::string, std::function<void()>> builders_;
};

}  // namespace enginetest
