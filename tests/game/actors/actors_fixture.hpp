#pragma once
// A full engine (every module, the game's types, an in-memory preference store) with level
// scenes built in code: each test names its scene ("level2", ...) and builds its objects.
// Builders for the pieces the actors meet: a platform of unit blocks whose top is y = 0,
// zombies standing on it, the tutorial component with its finger, the level controller and
// the music object that the sound manager plays through.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/GameMain.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace actorstest {

class ActorsTest : public gametestsupport::GameEngineTest {
protected:
    // A new engine on a screen of that size.
    void makeEngine(int width, int height) {
        engine::EngineConfig c = config();
        c.screenWidth = width;
        c.screenHeight = height;
        start(c);
    }
    void install(engine::Engine& e) override {
        GameEngineTest::install(e);
        e.scenes().setBuildList({});
        e.scenes().addLoader(".test", [this](const std::string& path) -> engine::Result<void> {
            auto it = builders_.find(path.substr(path.rfind('/') + 1));
            if (it == builders_.end()) return engine::fail("no builder for " + path);
            it->second();
            return {};
        });
    }

    // Loads a scene of that name built by build() and runs its first frame.
    void scene(const std::string& name, std::function<void()> build) {
        auto list = engine_->scenes().buildList();
        list.push_back({name, name + ".test"});
        engine_->scenes().setBuildList(list);
        builders_[name + ".test"] = std::move(build);
        auto loaded = engine_->scenes().loadSceneNow(name);
        ASSERT_TRUE(loaded) << loaded.error();
        frame();
    }

public:
    static engine::GameObject* make(const std::string& name, glm::vec3 pos = glm::vec3(0.0f),
                                    engine::GameObject* parent = nullptr) {
        auto* g = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        g->transform().setPosition(pos);
        return g;
    }
    static engine::GameObject* block(const std::string& name, glm::vec2 centre, glm::vec2 size = glm::vec2(1.0f),
                                     engine::GameObject* parent = nullptr) {
        auto* g = make(name, {centre, 0.0f}, parent);
        g->addComponent<engine::BoxCollider2D>()->size = size;
        return g;
    }
    // Unit blocks with centres x0..x1 at y = -0.5.
    static void platform(int x0, int x1) {
        for (int x = x0; x <= x1; ++x) block("ground", {float(x), -0.5f});
    }
    // A zombie with its feet at pos.
    static engine::GameObject* zombie(glm::vec2 pos, bool facingLeft = false) {
        auto* g = make("hero", {pos, 0.0f});
        if (facingLeft) g->transform().setLocalScale({-1.0f, 1.0f, 1.0f});
        g->addComponent<engine::Rigidbody2D>()->fixedRotation = true;
        auto* c = g->addComponent<engine::BoxCollider2D>();
        c->size = {0.6f, 1.2f};
        c->offset = {0.0f, 0.6f};
        g->addComponent<game::CharactorAction>();
        return g;
    }
    // The music object, the tutorial component and its finger; the level controller too.
    static void levelBasics(bool withController = true) {
        make("music")->addComponent<game::musicScript>();
        make("finger", {-3.0f, 2.0f, 0.0f})->addComponent<engine::SpriteRenderer>();
        make("Tutorial")->addComponent<game::GameMain>();
        if (withController) make("Main")->addComponent<game::MainScript>();
    }

    static engine::GameObject* obj(const std::string& name) { return engine::GameObject::find(name); }
    static game::CharactorAction& walker(engine::GameObject* g) { return *g->getComponent<game::CharactorAction>(); }
    static bool fingerShown() {
        return engine::GameObject::find("finger")->getComponent<engine::SpriteRenderer>()->enabled();
    }

    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine_->module<engine::AudioModule>()->recording()->entries())
            if (e.clip == clip && e.event == engine::VoiceEvent::Play) ++n;
        return n;
    }

    std::map<std::string, std::function<void()>> builders_;
};

}  // namespace actorstest
