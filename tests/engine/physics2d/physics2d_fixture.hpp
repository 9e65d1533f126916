/*
 * Gives 2D physics tests a small world to build in and step through. Types are registered before
 * the module is installed, then box() and ball() place objects at z = 0, frames() moves time on,
 * and pos() reads back where they went.
 */
#pragma once
// A bare engine with only the 2D physics module, and builders for boxes and balls.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/registration.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/circle_collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "tests/support/fresh_engine.hpp"

namespace enginetest {

class Physics2DTest : public testsupport::FreshEngineTest {
protected:
    void install(engine::Engine& e) override {
        engine::registerCoreTypes();
        engine::registerPhysics2DTypes();
        engine::installPhysics2DModule(e);
    }
    void makeEngine() { start(); }

    // Only a dynamic box gets a Rigidbody2D; by default it has just its collider, as for a floor
    // or wall. The size is the full width and height.
    engine::GameObject* box(const char* name, glm::vec2 pos, glm::vec2 size, bool dynamic = false) {
        auto* g = engine::GameObject::create(name);
        g->transform().setPosition({pos, 0.0f});
        if (dynamic) g->addComponent<engine::Rigidbody2D>();
        g->addComponent<engine::BoxCollider2D>()->size = size;
        return g;
    }
    // Unlike a box, a ball always has a Rigidbody2D.
    engine::GameObject* ball(const char* name, glm::vec2 pos, float radius) {
        auto* g = engine::GameObject::create(name);
        g->transform().setPosition({pos, 0.0f});
        g->addComponent<engine::Rigidbody2D>();
        g->addComponent<engine::CircleCollider2D>()->radius = radius;
        return g;
    }
    void frames(int n) { frame(n); }
    static glm::vec2 pos(engine::GameObject* g) { return glm::vec2(g->transform().position()); }
};

}  // namespace enginetest
