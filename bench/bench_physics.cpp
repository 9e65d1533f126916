// Cost of one 2D world step with 200 dynamic boxes, and of a ray query across that world.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"
#include "engine/physics2d/rigidbody2d.hpp"

namespace {

// 200 boxes in ten stacks on a ground slab, settled for a second.
std::unique_ptr<engine::Engine> boxWorld() {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{});
    engine::registerCoreTypes();
    engine::registerPhysics2DTypes();
    engine::installPhysics2DModule(*e);
    auto* ground = engine::GameObject::create("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider2D>()->size = {60, 1};
    for (int stack = 0; stack < 10; ++stack)
        for (int i = 0; i < 20; ++i) {
            auto* g = engine::GameObject::create("box");
            g->transform().setPosition({stack * 2.0f - 9.0f, 0.5f + i * 1.0f, 0});
            g->addComponent<engine::Rigidbody2D>();
            g->addComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
        }
    auto* m = engine::Physics2DModule::current();
    for (int i = 0; i < 50; ++i) m->fixedStep(0.02);
    return e;
}

void BM_Step200Boxes(benchmark::State& state) {
    auto e = boxWorld();
    auto* m = engine::Physics2DModule::current();
    for (auto _ : state) {
        // Keep the stacks awake so every step does the full work.
        for (auto* rb : engine::GameObject::find("box")->scene()->rootObjects())
            if (auto* r = rb->getComponent<engine::Rigidbody2D>()) r->wakeUp();
        m->fixedStep(0.02);
        m->afterFixedStep();
    }
}
BENCHMARK(BM_Step200Boxes)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllAcross200Boxes(benchmark::State& state) {
    auto e = boxWorld();
    for (auto _ : state) {
        auto hits = engine::Physics2D::raycastAll({-12.0f, 5.3f}, {1.0f, 0.0f}, 24.0f);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAllAcross200Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
