#pragma once
// FreshEngineTest: every test runs on an engine of its own, made before it and thrown away
// after it. A fixture says what each engine is made with (config()) and what goes on it
// (install(): the types it describes and the modules it runs); a test that needs another
// engine part-way (a restart, the next case of a table) calls start() again, and the engine
// before goes first. FreshEngineParamTest is the same for tables of cases (TEST_P).
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "tests/support/frames.hpp"

namespace testsupport {

class FreshEngineTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // What each new engine is made with and what it gets: by default the object model's
    // types and no module.
    virtual engine::EngineConfig config() const { return {}; }
    virtual void install(engine::Engine&) { engine::registerCoreTypes(); }
    // Puts back what outlives an engine (the log's lines, caches): before each engine is
    // made and after the last one goes.
    virtual void resetState() { engine::log::clear(); }

    // A new engine in place of the one running (if any), on config() or on the given one.
    engine::Engine& start() { return start(config()); }
    engine::Engine& start(const engine::EngineConfig& cfg) {
        stop();
        resetState();
        engine_ = std::make_unique<engine::Engine>(cfg);
        install(*engine_);
        return *engine_;
    }
    void stop() {
        if (!engine_) return;
        engine_.reset();
        resetState();
    }

    engine::Engine& eng() { return *engine_; }
    void frame(int n = 1) { stepFrames(*engine_, n); }
    void runFor(double seconds) { testsupport::runFor(*engine_, seconds); }
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        return testsupport::runUntil(*engine_, done, maxSeconds);
    }

    std::unique_ptr<engine::Engine> engine_;
};

template <class Param>
class FreshEngineParamTest : public FreshEngineTest, public ::testing::WithParamInterface<Param> {};

}  // namespace testsupport
