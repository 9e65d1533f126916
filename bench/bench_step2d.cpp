// One fixed step of the engine's 2D physics against Box2D stepping the same world directly,
// walker queries included. The world is read from a level: the busiest level is loaded
// through the game, its bodies and fixtures are copied out, and both sides are built from
// that copy, placed side by side 1, 2, 4 or 8 times. Each step, every zombie asks what the
// walker asks (a ray ahead, an area below ahead), then the world steps once.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics2d/box_collider2d.hpp"
#include "engine/physics2d/circle_collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/register.hpp"

namespace {

struct FixtureDesc {
    bool circle = false;
    b2PolygonShape polygon;
    b2CircleShape round;
    float friction = 0, restitution = 0, density = 0;
    bool sensor = false;
};
struct BodyDesc {
    std::string name;
    b2BodyType type = b2_staticBody;
    b2Vec2 position;
    float angle = 0;
    b2MassData mass{};
    bool fixedRotation = false;
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    std::vector<FixtureDesc> fixtures;
};
struct WorldDesc {
    std::vector<BodyDesc> bodies;
    float width = 0;
};

const char* kLevel = "level35";

// The level's bodies a second after it loaded, copied out of the game's physics world.
const WorldDesc& levelWorld() {
    static WorldDesc desc = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::log::setEcho(false);
        engine::RunOptions options;
        options.headless = true;
        engine::setRunOptions(options);
        engine::EngineConfig config;
        config.dataDir = engine::PrefStore::kInMemory;
        engine::Engine e(config);
        engine::installModules(e);
        engine::registerEngineTypes();
        game::registerGame(e);
        if (e.scenes().loadSceneNow(kLevel)) std::abort();
        e.run(1.0);
        auto* m = engine::Physics2DModule::current();
        WorldDesc w;
        float lo = 1e9f, hi = -1e9f;
        for (b2Body* b = m->world().GetBodyList(); b; b = b->GetNext()) {
            BodyDesc d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            b->GetMassData(&d.mass);
            d.fixedRotation = b->IsFixedRotation();
            d.gravityScale = b->GetGravityScale();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                FixtureDesc fd;
                fd.circle = f->GetType() == b2Shape::e_circle;
                if (fd.circle)
                    fd.round = *static_cast<b2CircleShape*>(f->GetShape());
                else if (f->GetType() == b2Shape::e_polygon)
                    fd.polygon = *static_cast<b2PolygonShape*>(f->GetShape());
                else
                    continue;
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.density = f->GetDensity();
                fd.sensor = f->IsSensor();
                if (auto* c = m->colliderOf(f)) d.name = c->gameObject().name();
                d.fixtures.push_back(fd);
            }
            lo = std::min(lo, d.position.x);
            hi = std::max(hi, d.position.x);
            w.bodies.push_back(std::move(d));
        }
        w.width = hi - lo + 20.0f;
        return w;
    }();
    return desc;
}

// The walker's two queries, in Box2D terms.
struct RayHits : b2RayCastCallback {
    std::vector<std::pair<float, b2Fixture*>> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        hits.emplace_back(fraction, f);
        return 1.0f;
    }
};
struct AreaHits : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
};

// Both sides step this many times before timing starts, so that each is timed in the same
// phase of the world (settled, the walkers' surroundings asleep) however many steps it is given.
constexpr int kSettleSteps = 150;

// The timed loop, out of line so that a profiler can count only what it runs
// (valgrind --tool=callgrind --toggle-collect='*timedSteps*').
template <class Step>
[[gnu::noinline]] void timedSteps(benchmark::State& state, Step step) {
    for (auto _ : state) step();
}

// One step of each side.
[[gnu::noinline]] void rawStep(b2World& world, const std::vector<b2Body*>& walkers) {
    for (b2Body* w : walkers) {
        const b2Vec2 p = w->GetPosition();
        RayHits ray;
        world.RayCast(&ray, p + b2Vec2(0.0f, 0.5f), p + b2Vec2(1.2f, 0.5f));
        std::stable_sort(ray.hits.begin(), ray.hits.end());
        AreaHits area;
        b2AABB box;
        box.lowerBound = p + b2Vec2(0.85f, -2.0f);
        box.upperBound = p + b2Vec2(1.0f, 0.0f);
        world.QueryAABB(&area, box);
        b2PolygonShape probe;
        probe.SetAsBox(0.075f, 1.0f, p + b2Vec2(0.925f, -1.0f), 0.0f);
        probe.m_radius = 0.0f;
        b2Transform id;
        id.SetIdentity();
        int n = 0;
        for (b2Fixture* f : area.fixtures) n += b2TestOverlap(f->GetShape(), 0, &probe, 0, f->GetBody()->GetTransform(), id);
        benchmark::DoNotOptimize(n);
    }
    world.Step(0.02f, engine::Physics2DModule::velocityIterations, engine::Physics2DModule::positionIterations);
}

[[gnu::noinline]] void engineStep(engine::Physics2DModule& m, const std::vector<engine::Transform*>& walkers) {
    for (engine::Transform* w : walkers) {
        const glm::vec2 p(w->position());
        auto ray = engine::Physics2D::raycastAll(p + glm::vec2(0.0f, 0.5f), {1.0f, 0.0f}, 1.2f);
        auto area = engine::Physics2D::overlapAreaAll(p + glm::vec2(1.0f, 0.0f), p + glm::vec2(0.85f, -2.0f));
        benchmark::DoNotOptimize(ray.data());
        benchmark::DoNotOptimize(area.data());
    }
    m.fixedStep(0.02);
    m.afterFixedStep();
}

void BM_Step2D_RawBox2D(benchmark::State& state) {
    const WorldDesc& desc = levelWorld();
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> walkers;
    for (int k = 0; k < state.range(0); ++k)
        for (const BodyDesc& d : desc.bodies) {
            b2BodyDef def;
            def.type = d.type;
            def.position = d.position + b2Vec2(k * desc.width, 0.0f);
            def.angle = d.angle;
            def.fixedRotation = d.fixedRotation;
            def.gravityScale = d.gravityScale;
            def.linearDamping = d.linearDamping;
            def.angularDamping = d.angularDamping;
            b2Body* b = world.CreateBody(&def);
            for (const FixtureDesc& f : d.fixtures) {
                b2FixtureDef fd;
                fd.shape = f.circle ? static_cast<const b2Shape*>(&f.round) : &f.polygon;
                fd.friction = f.friction;
                fd.restitution = f.restitution;
                fd.density = f.density;
                fd.isSensor = f.sensor;
                b->CreateFixture(&fd);
            }
            if (d.type == b2_dynamicBody) b->SetMassData(&d.mass);
            if (d.name == "hero") walkers.push_back(b);
        }
    for (int i = 0; i < kSettleSteps; ++i) rawStep(world, walkers);
    timedSteps(state, [&] { rawStep(world, walkers); });
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}

void BM_Step2D_Engine(benchmark::State& state) {
    const WorldDesc& desc = levelWorld();
    engine::Engine e(engine::EngineConfig{});
    engine::registerCoreTypes();
    engine::registerPhysics2DTypes();
    engine::installPhysics2DModule(e);
    std::vector<engine::Transform*> walkers;
    // Built as the scene loader builds a level: every field is set before the components
    // join the world, so each fixture is made once, in the order raw Box2D makes them.
    std::vector<engine::GameObject*> roots;
    auto build = std::make_unique<engine::BuildScope>();
    for (int k = 0; k < state.range(0); ++k)
        for (const BodyDesc& d : desc.bodies) {
            auto* g = engine::GameObject::create(d.name.empty() ? "body" : d.name);
            roots.push_back(g);
            g->transform().setPosition({d.position.x + k * desc.width, d.position.y, 0.0f});
            g->transform().setRotation(glm::angleAxis(d.angle, glm::vec3(0, 0, 1)));
            if (d.type != b2_staticBody) {
                auto* rb = g->addComponent<engine::Rigidbody2D>();
                rb->bodyType = d.type == b2_dynamicBody ? engine::BodyType2D::Dynamic : engine::BodyType2D::Kinematic;
                rb->mass = d.mass.mass > 0 ? d.mass.mass : 1.0f;
                rb->fixedRotation = d.fixedRotation;
                rb->gravityScale = d.gravityScale;
                rb->linearDrag = d.linearDamping;
                rb->angularDrag = d.angularDamping;
            }
            for (const FixtureDesc& f : d.fixtures) {
                engine::Collider2D* c = nullptr;
                if (f.circle) {
                    auto* cc = g->addComponent<engine::CircleCollider2D>();
                    cc->radius = f.round.m_radius;
                    cc->offset = {f.round.m_p.x, f.round.m_p.y};
                    c = cc;
                } else {
                    b2AABB box;
                    f.polygon.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
                    auto* bc = g->addComponent<engine::BoxCollider2D>();
                    bc->size = {box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
                    bc->offset = {(box.upperBound.x + box.lowerBound.x) / 2, (box.upperBound.y + box.lowerBound.y) / 2};
                    c = bc;
                }
                c->friction = f.friction;
                c->bounciness = f.restitution;
                c->density = f.density;
                c->isTrigger = f.sensor;
            }
            if (d.name == "hero") walkers.push_back(&g->transform());
        }
    build.reset();
    engine::BuildScope::finishBuilding(roots);
    auto* m = engine::Physics2DModule::current();
    for (int i = 0; i < kSettleSteps; ++i) engineStep(*m, walkers);
    timedSteps(state, [&] { engineStep(*m, walkers); });
    state.counters["bodies"] = static_cast<double>(m->world().GetBodyCount());
}

BENCHMARK(BM_Step2D_RawBox2D)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step2D_Engine)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
