// One fixed step of the engine's 2D physics against Box2D stepping the same world directly,
// walker queries included, in two worlds:
//   - settled (BM_Step2D_*): the busiest level, loaded through the game; its bodies and
//     fixtures are copied out, and both sides are built from that copy. By the time the
//     steps are timed every body is asleep: this is the fixed cost of a step.
//   - awake (BM_Step2DAwake_*): the same level with, beside it, a pile of boxes and balls
//     kept churning by a turning paddle, and four walkers pacing a floor: bodies awake and
//     in contact every step, walkers moving and asking their queries.
// Each world is placed side by side 1, 2, 4 or 8 times. Each step, every walker asks what the
// game's walker asks (a ray ahead, an area below ahead), then the world steps once.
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
#include "engine/physics2d/internal/physics2d_module.hpp"
#include "engine/physics2d/physics2d.hpp"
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
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0;
    float spin = 0;  // degrees per second, set once before the first step (as the engine's field is)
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
        engine::EngineConfig config;
        config.dataDir = engine::PrefStore::kInMemory;
        engine::Engine e(config);
        engine::RunOptions options;
        options.headless = true;
        engine::setRunOptions(options);
        engine::installModules(e);
        engine::registerEngineTypes();
        game::registerGame(e);
        if (!e.scenes().loadSceneNow(kLevel)) std::abort();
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

FixtureDesc boxFixture(float halfWidth, float halfHeight, b2Vec2 centre = {0.0f, 0.0f}) {
    FixtureDesc f;
    f.polygon.SetAsBox(halfWidth, halfHeight, centre, 0.0f);
    f.friction = 0.4f;
    f.density = 1.0f;
    return f;
}

FixtureDesc ballFixture(float radius) {
    FixtureDesc f;
    f.circle = true;
    f.round.m_radius = radius;
    f.friction = 0.4f;
    f.density = 1.0f;
    return f;
}

BodyDesc staticBox(b2Vec2 at, float halfWidth, float halfHeight) {
    BodyDesc d;
    d.name = "wall";
    d.position = at;
    d.fixtures.push_back(boxFixture(halfWidth, halfHeight));
    return d;
}

// A dynamic body with the mass its fixtures' density gives (what the engine's bridge computes).
BodyDesc dynamicBody(const char* name, b2Vec2 at, FixtureDesc f) {
    BodyDesc d;
    d.name = name;
    d.type = b2_dynamicBody;
    d.position = at;
    d.fixtures.push_back(f);
    b2World scratch(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* b = scratch.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = f.circle ? static_cast<const b2Shape*>(&f.round) : &f.polygon;
    fd.density = f.density;
    b->CreateFixture(&fd);
    b->GetMassData(&d.mass);
    return d;
}

// The level with, below it, a pile kept awake by a turning paddle and a floor of walkers.
const WorldDesc& awakeWorld() {
    static WorldDesc desc = [] {
        WorldDesc w = levelWorld();
        // A closed bin, its paddle turning slowly enough that nothing is flung through a wall.
        const b2Vec2 pile(0.0f, -20.0f);  // the middle of the bin's floor
        w.bodies.push_back(staticBox(pile + b2Vec2(0.0f, -0.25f), 3.5f, 0.25f));
        w.bodies.push_back(staticBox(pile + b2Vec2(0.0f, 8.25f), 3.5f, 0.25f));
        w.bodies.push_back(staticBox(pile + b2Vec2(-3.25f, 4.0f), 0.25f, 4.0f));
        w.bodies.push_back(staticBox(pile + b2Vec2(3.25f, 4.0f), 0.25f, 4.0f));
        BodyDesc paddle;
        paddle.name = "paddle";
        paddle.type = b2_kinematicBody;
        paddle.position = pile + b2Vec2(0.0f, 1.6f);
        paddle.spin = 60.0f;
        paddle.fixtures.push_back(boxFixture(1.2f, 0.15f));
        w.bodies.push_back(paddle);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 5; ++col) {
                const b2Vec2 at = pile + b2Vec2(-2.0f + col * 1.0f + (row % 2) * 0.3f, 3.5f + row * 0.6f);
                w.bodies.push_back((row + col) % 3 == 0 ? dynamicBody("ball", at, ballFixture(0.22f))
                                                         : dynamicBody("crate", at, boxFixture(0.22f, 0.22f)));
            }
        const b2Vec2 floor(12.0f, -20.0f);
        w.bodies.push_back(staticBox(floor + b2Vec2(0.0f, -0.25f), 6.0f, 0.25f));
        w.bodies.push_back(staticBox(floor + b2Vec2(-6.25f, 1.0f), 0.25f, 1.25f));
        w.bodies.push_back(staticBox(floor + b2Vec2(6.25f, 1.0f), 0.25f, 1.25f));
        for (int i = 0; i < 4; ++i) {
            BodyDesc walker = dynamicBody("walker", floor + b2Vec2(-4.5f + i * 3.0f, 0.5f), boxFixture(0.25f, 0.5f));
            walker.fixedRotation = true;
            w.bodies.push_back(walker);
        }
        return w;
    }();
    return desc;
}

// A walker paces its floor: it turns at the ends, and sets its pace every step as the
// game's walker does.
constexpr float kPace = 1.5f;
constexpr float kFloorHalf = 5.5f;
struct Pacing {
    float centre = 0.0f;
    float dir = 1.0f;
    float pace(float x) {
        if (x > centre + kFloorHalf) dir = -1.0f;
        else if (x < centre - kFloorHalf) dir = 1.0f;
        return dir * kPace;
    }
};
bool isWalker(const BodyDesc& d) { return d.name == "hero" || d.name == "walker"; }
bool paces(const BodyDesc& d) { return d.name == "walker"; }
float floorCentre(const WorldDesc& desc, int copy) { return 12.0f + copy * desc.width; }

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
// phase of the world (settled, the walkers' surroundings asleep; or the pile churning)
// however many steps it is given.
constexpr int kSettleSteps = 150;

// The timed loop, out of line so that a profiler can count only what it runs
// (valgrind --tool=callgrind --toggle-collect='*timedSteps*').
template <class Step>
[[gnu::noinline]] void timedSteps(benchmark::State& state, Step step) {
    for (auto _ : state) step();
}

struct RawWalker {
    b2Body* body;
    bool paces;
    Pacing pacing;
};
struct EngineWalker {
    engine::Transform* transform;
    engine::Rigidbody2D* body;
    bool paces;
    Pacing pacing;
};

// One step of each side.
[[gnu::noinline]] void rawStep(b2World& world, std::vector<RawWalker>& walkers) {
    for (RawWalker& w : walkers) {
        const b2Vec2 p = w.body->GetPosition();
        if (w.paces) w.body->SetLinearVelocity({w.pacing.pace(p.x), w.body->GetLinearVelocity().y});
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

[[gnu::noinline]] void engineStep(engine::Physics2DModule& m, std::vector<EngineWalker>& walkers) {
    for (EngineWalker& w : walkers) {
        const glm::vec2 p(w.transform->position());
        if (w.paces) w.body->setVelocity({w.pacing.pace(p.x), w.body->velocity().y});
        auto ray = engine::Physics2D::raycastAll(p + glm::vec2(0.0f, 0.5f), {1.0f, 0.0f}, 1.2f);
        auto area = engine::Physics2D::overlapAreaAll(p + glm::vec2(1.0f, 0.0f), p + glm::vec2(0.85f, -2.0f));
        benchmark::DoNotOptimize(ray.data());
        benchmark::DoNotOptimize(area.data());
    }
    m.fixedStep(0.02);
    m.afterFixedStep();
}

// What the timed steps saw at their end: dynamic bodies awake, contacts touching.
void countWorld(benchmark::State& state, b2World& world) {
    int awake = 0, touching = 0;
    float low = 0.0f;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
        low = std::min(low, b->GetPosition().y);
    }
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
    state.counters["awake"] = awake;
    state.counters["touching"] = touching;
    state.counters["low"] = low;
}

void stepRaw(benchmark::State& state, const WorldDesc& desc) {
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<RawWalker> walkers;
    for (int k = 0; k < state.range(0); ++k)
        for (const BodyDesc& d : desc.bodies) {
            b2BodyDef def;
            def.type = d.type;
            def.position = d.position + b2Vec2(k * desc.width, 0.0f);
            def.angle = d.angle;
            def.angularVelocity = glm::radians(d.spin);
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
            if (isWalker(d)) walkers.push_back({b, paces(d), Pacing{floorCentre(desc, k)}});
        }
    for (int i = 0; i < kSettleSteps; ++i) rawStep(world, walkers);
    timedSteps(state, [&] { rawStep(world, walkers); });
    countWorld(state, world);
}

void stepEngine(benchmark::State& state, const WorldDesc& desc) {
    engine::Engine e(engine::EngineConfig{});
    engine::registerCoreTypes();
    engine::registerPhysics2DTypes();
    engine::installPhysics2DModule(e);
    std::vector<EngineWalker> walkers;
    std::vector<std::pair<engine::Rigidbody2D*, float>> spinning;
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
            engine::Rigidbody2D* rb = nullptr;
            if (d.type != b2_staticBody) {
                rb = g->addComponent<engine::Rigidbody2D>();
                rb->bodyType = d.type == b2_dynamicBody ? engine::BodyType2D::Dynamic : engine::BodyType2D::Kinematic;
                rb->mass = d.mass.mass > 0 ? d.mass.mass : 1.0f;
                rb->fixedRotation = d.fixedRotation;
                rb->gravityScale = d.gravityScale;
                rb->linearDrag = d.linearDamping;
                rb->angularDrag = d.angularDamping;
                if (d.spin != 0.0f) spinning.emplace_back(rb, d.spin);
            }
            for (const FixtureDesc& f : d.fixtures) {
                engine::Collider2D* c = nullptr;
                if (f.circle) {
                    auto* cc = g->addComponent<engine::CircleCollider2D>();
                    cc->radius = f.round.m_radius;
                    cc->offset = {f.round.m_p.x, f.round.m_p.y};
                    c = cc;
                } else {
                    // The box's corners, not its bounding box: that one adds the polygon's skin.
                    b2Vec2 lo = f.polygon.m_vertices[0], hi = lo;
                    for (int i = 1; i < f.polygon.m_count; ++i) {
                        lo = b2Min(lo, f.polygon.m_vertices[i]);
                        hi = b2Max(hi, f.polygon.m_vertices[i]);
                    }
                    auto* bc = g->addComponent<engine::BoxCollider2D>();
                    bc->size = {hi.x - lo.x, hi.y - lo.y};
                    bc->offset = {(hi.x + lo.x) / 2, (hi.y + lo.y) / 2};
                    c = bc;
                }
                c->friction = f.friction;
                c->bounciness = f.restitution;
                c->density = f.density;
                c->isTrigger = f.sensor;
            }
            if (isWalker(d)) walkers.push_back({&g->transform(), rb, paces(d), Pacing{floorCentre(desc, k)}});
        }
    build.reset();
    engine::BuildScope::finishBuilding(roots);
    for (auto [rb, degreesPerSecond] : spinning) rb->setAngularVelocity(degreesPerSecond);
    auto* m = engine::Physics2DModule::current();
    for (int i = 0; i < kSettleSteps; ++i) engineStep(*m, walkers);
    timedSteps(state, [&] { engineStep(*m, walkers); });
    countWorld(state, m->world());
}

void BM_Step2D_RawBox2D(benchmark::State& state) { stepRaw(state, levelWorld()); }
void BM_Step2D_Engine(benchmark::State& state) { stepEngine(state, levelWorld()); }
void BM_Step2DAwake_RawBox2D(benchmark::State& state) { stepRaw(state, awakeWorld()); }
void BM_Step2DAwake_Engine(benchmark::State& state) { stepEngine(state, awakeWorld()); }

BENCHMARK(BM_Step2D_RawBox2D)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step2D_Engine)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step2DAwake_RawBox2D)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step2DAwake_Engine)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
