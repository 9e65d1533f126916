#pragma once
// A bare engine (no modules) with a scene loader for ".test" entries that builds objects
// from code, for the object model, routine and scene-manager tests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/app/registration.hpp"
#include "tests/support/fresh_engine.hpp"

namespace enginetest {

class CoreTest : public testsupport::FreshEngineTest {
protected:
    void install(engine::Engine& e) override {
        engine::registerCoreTypes();
        e.scenes().addLoader(".test", [this](const std::string& path) -> engine::Result<void> {
            std::string key = path.substr(path.rfind('/') + 1);
            auto it = builders_.find(key);
            if (it == builders_.end()) return engine::fail("no builder for " + key);
            it->second();
            return {};
        });
    }

    void addScene(const std::string& name, std::function<void()> build) {
        auto list = engine_->scenes().buildList();
        list.push_back({name, name + ".test"});
        engine_->scenes().setBuildList(list);
        builders_[name + ".test"] = std::move(build);
    }

    std::map<std::string, std::function<void()>> builders_;
};

}  // namespace enginetest
