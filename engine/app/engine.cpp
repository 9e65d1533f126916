/*
 * Runs the game frame by frame and owns what is pending between frames: starts, coroutines, timed
 * calls and destroys. A frame advances the clock, runs queued starts and the fixed steps, then
 * passes presses, updates, routines, timed calls and animation before it draws. Work that removes
 * things comes after the drawing, so objects destroyed during a frame stay in memory until its
 * end. Game code may add or stop entries while these lists are being walked; entries are therefore
 * flagged or emptied at once and erased later by sweepRoutines.
 */
#include "engine/app/engine.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/asset_name.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

namespace {
// Due times are sums of doubles and may miss by a rounding error: ten additions of 0.1 give
// slightly less than 1.0, so a call due at 1.0 would slip by a frame without this margin.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// Held by pointer, so an entry keeps its address when a running routine starts others and the list
// grows. The owner reference tells whether the component still exists, while ownerRaw serves only
// for comparing identity. An empty h marks an entry that is over and waits for the sweep.
struct Engine::RoutineEntry {
    int id;
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string name;
    Routine::Handle h;
    // True while the coroutine is executing. Its frame must not be destroyed then, so a stop from
    // inside only sets stopped and whoever resumed it cleans up.
    bool running = false;
    bool stopped = false;
};

// Next is a point on the scaled clock, and a period of zero or less means a single call.
struct Engine::InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string op;
    double next;
    double period;
    bool cancelled = false;
};

struct Engine::DelayedDestroy {
    Ref<Object> obj;
    double at;
};

Engine::Engine(EngineConfig config)
    : Runtime(std::move(config)), scenes_(static_cast<SceneHost&>(*this)), hooks_([] { return allRootObjects(); }) {}

void Engine::filesWritten() { browser::persistStorage(); }

void Engine::sceneUnloading(Scene& s) {
    for (auto& m : modules()) m->sceneUnloading(s);
}

// Modules go last because the onDisable and onDestroy calls made by the flush may still use them.
// Coroutine frames that remain are destroyed by hand, since a bare handle does not free its frame.
Engine::~Engine() {
    scenes_.unloadAll();
    flushDestroyQueue();
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    destroyModules();
}

// Only the engine implements Runtime.
Engine& Engine::instance() { return static_cast<Engine&>(Runtime::get()); }

// Needs a scene being built or an active one; there is no fallback when both are absent.
Scene& Engine::targetScene() {
    if (Scene* b = scenes_.sceneBeingBuilt()) return *b;
    return *scenes_.activeScene();
}

std::vector<GameObject*> Engine::rootObjects() {
    std::vector<GameObject*> out;
    for (Scene* s : {scenes_.activeScene(), scenes_.persistentScene()})
        if (s)
            for (auto& r : s->roots())
                if (!r->isBuilding() && !r->isDestroying()) out.push_back(r.get());
    return out;
}

// Rounds rather than truncates: 0.3 / 0.1 comes out just under 3 in doubles and must still give
// three frames.
void Engine::run(double seconds, double dt) {
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames && !quitRequested(); ++i) frame(dt);
}

void Engine::callHook(Hook h) {
    // A snapshot: the list may be rebuilt by a change a member makes while it runs.
    std::shared_ptr<const HookLists::List> list = hooks_.members(h);
    // Each member is checked again at its turn, as an earlier one may have destroyed or disabled
    // it.
    for (const Ref<Component>& ref : *list) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (h) {
            case Hook::FixedUpdate: c->fixedUpdate(); break;
            case Hook::Update: c->update(); break;
            case Hook::LateUpdate: c->lateUpdate(); break;
            case Hook::PostRender: c->onPostRender(); break;
            case Hook::GUI: c->onGUI(); break;
            case Hook::Count: break;
        }
    }
}

// The factor is read once, so a change made during the batch applies from the next call. With 4,
// three frames run undrawn and the fourth is drawn, each advancing by the full realDt. The first
// runs even after a quit request; a later quit ends the batch without a drawing.
void Engine::frame(double realDt) {
    const int frames = fastForward_;
    for (int i = 0; i < frames && (i == 0 || !quitRequested()); ++i) oneFrame(realDt, i + 1 == frames);
}

void Engine::oneFrame(double realDt, bool draw) {
    for (auto& m : modules()) m->beginFrame();
    int steps = clock_.advance(realDt);
    runStarts();

    // The step count may be zero, in which case neither fixedUpdate nor the modules' fixed step
    // runs this frame.
    for (int s = 0; s < steps; ++s) {
        clock_.inFixedStep = true;
        clock_.fixedTime += clock_.fixedDeltaTime;
        callHook(Hook::FixedUpdate);
        for (auto& m : modules()) m->fixedStep(clock_.fixedDeltaTime);
        // A separate loop, so that each module has finished its step before the first one reacts
        // to the results.
        for (auto& m : modules()) m->afterFixedStep();
        clock_.inFixedStep = false;
    }

    // The press pipeline: stage by stage (engine/runtime/press_stage.hpp), every module that
    // takes part in a stage sees the frame's presses there; the stage order, not the module
    // order, decides who takes a press first.
    for (PressStage stage : kPressStages)
        for (auto& m : modules()) m->presses(stage);
    callHook(Hook::Update);
    resumeRoutines(false);
    fireInvokes();
    for (auto& m : modules()) m->animate();
    callHook(Hook::LateUpdate);
    if (draw) drawFrame();
    // Second pass, for routines waiting for the end of the frame; it also runs when nothing was
    // drawn.
    resumeRoutines(true);
    // Destroying empties routine handles and cancels invokes, so it precedes the sweep that erases
    // them. A scene change waits until both are done.
    flushDestroyQueue();
    sweepRoutines();
    scenes_.applyPendingLoad();
    for (auto& m : modules()) m->endFrame();
}

void Engine::drawFrame() {
    for (auto& m : modules()) m->drawWorld();
    for (auto& m : modules()) m->drawInterface();
    for (auto& m : modules()) m->present();
}

void Engine::queueStart(Component& c) { startQueue_.emplace_back(&c); }

void Engine::runStarts() {
    // Starts queued by other starts run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before start() so that a component queued twice starts once.
        c->started_ = true;
        HookLists::changed();
        c->start();
    }
    startQueue_.clear();
}

// --- routines ------------------------------------------------------------------------------

int Engine::startRoutine(Component& owner, Routine r, const std::string& name) {
    // The handle is owned here from now on, so each early return has to destroy it.
    Routine::Handle h = r.release();
    if (!h) return -1;
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroying()) {
        h.destroy();
        return -1;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = ++nextRoutineId_;
    e->owner = Ref<Component>(&owner);
    e->ownerRaw = &owner;
    e->name = name;
    e->h = h;
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    raw->running = true;
    // The routine runs up to its first wait inside this call. One that finishes here still yields
    // an id, but stopping by that id later finds an empty handle and does nothing.
    h.resume();
    raw->running = false;
    if (raw->h.done() || raw->stopped) {
        raw->h.destroy();
        raw->h = {};
    }
    return raw->id;
}

void Engine::stopRoutine(Component& owner, const std::string& name) {
    // Stops each routine of this owner that bears the name, not just the first.
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && e->name == name && e->h) {
            e->stopped = true;
            if (!e->running) {
                e->h.destroy();
                e->h = {};
            }
        }
}

void Engine::stopRoutine(int handle) {
    for (auto& e : routines_)
        if (e->id == handle && e->h) {
            e->stopped = true;
            if (!e->running) {
                e->h.destroy();
                e->h = {};
            }
        }
}

void Engine::stopRoutines(Component& owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && e->h) {
            e->stopped = true;
            if (!e->running) {
                e->h.destroy();
                e->h = {};
            }
        }
}

int Engine::routineCount() const {
    int n = 0;
    for (auto& e : routines_)
        if (e->h && !e->stopped) ++n;
    return n;
}

void Engine::resumeRoutines(bool endOfFrame) {
    // The count is fixed first: routines started during this pass have already run their first
    // part and must not be resumed again in it.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->h || e->stopped) continue;
        RoutineWait& w = e->h.promise().wait;
        bool due = false;
        switch (w.kind) {
            case RoutineWait::Kind::EndOfFrame: due = endOfFrame; break;
            case RoutineWait::Kind::Scaled: due = !endOfFrame && clock_.time + kTimeEpsilon >= w.until; break;
            case RoutineWait::Kind::Real: due = !endOfFrame && clock_.unscaledTime + kTimeEpsilon >= w.until; break;
            // With w.frame at 10 the routine is due from frame 11.
            case RoutineWait::Kind::NextFrame: due = !endOfFrame && clock_.frameCount > w.frame; break;
            case RoutineWait::Kind::None: due = !endOfFrame; break;
        }
        if (!due) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->isDestroying()) {
            e->h.destroy();
            e->h = {};
            continue;
        }
        // Cleared before resuming, so an old wait cannot linger if the routine suspends without
        // setting a new one.
        w.kind = RoutineWait::Kind::None;
        e->running = true;
        e->h.resume();
        e->running = false;
        if (e->h.done() || e->stopped) {
            e->h.destroy();
            e->h = {};
        }
    }
}

// Shifts list positions, so it must not run while resumeRoutines or fireInvokes is walking by
// index.
void Engine::sweepRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->h; }),
                    routines_.end());
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.owner; }),
                   invokes_.end());
}

// Gives time left instead of due times: those grow with the clock, and CycleWatch could never find
// two equal frames with them.
std::vector<Engine::Scheduled> Engine::scheduled() const {
    std::vector<Scheduled> out;
    for (const auto& e : routines_) {
        // One whose owner is gone ends at its next resume without running.
        if (!e->h || e->stopped || !e->owner) continue;
        const RoutineWait& w = e->h.promise().wait;
        Scheduled s{e->ownerRaw, e->name};
        if (w.kind == RoutineWait::Kind::Scaled) s.remaining = w.until - clock_.time;
        if (w.kind == RoutineWait::Kind::Real) {
            s.remaining = w.until - clock_.unscaledTime;
            s.unscaled = true;
        }
        out.push_back(std::move(s));
    }
    for (const auto& e : invokes_)
        if (!e.cancelled && e.owner) out.push_back({e.ownerRaw, e.op, e.next - clock_.time, e.period, true, false});
    return out;
}

// --- invokes -------------------------------------------------------------------------------

void Engine::addInvoke(Component& owner, const std::string& op, double delay, double period) {
    // A negative delay counts as zero. Such a call added in update() fires in the same frame; one
    // added by another invoke waits for the next frame.
    invokes_.push_back(InvokeEntry{Ref<Component>(&owner), &owner, op, clock_.time + std::max(0.0, delay), period});
}

void Engine::cancelInvoke(Component& owner, const std::string& op) {
    // Only flags, because fireInvokes may be in the middle of the list. An empty op matches all of
    // the owner's calls.
    for (auto& e : invokes_)
        if (e.ownerRaw == &owner && (op.empty() || e.op == op)) e.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, const std::string& op) const {
    for (auto& e : invokes_)
        if (e.ownerRaw == &owner && !e.cancelled && e.owner && (op.empty() || e.op == op)) return true;
    return false;
}

void Engine::fireInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        // Index access: a call may add invokes and reallocate the list.
        int guard = 0;
        // Catches up on missed periods, at most eight calls a frame. Due at 1.00 with period 0.01
        // and the clock at 1.20, it fires for 1.00 to 1.07 and leaves 1.08 for the next frame.
        while (!invokes_[i].cancelled && clock_.time + kTimeEpsilon >= invokes_[i].next && guard++ < 8) {
            Component* c = invokes_[i].owner.get();
            if (!c) {
                invokes_[i].cancelled = true;
                break;
            }
            // The entry keeps its due time while the owner is inactive, so overdue calls fire once
            // it is active again.
            if (c->isDestroying() || !c->gameObject().activeInHierarchy()) break;
            std::string op = invokes_[i].op;
            // Settled before the call, so a cancel made inside it holds, and isInvoking no longer
            // counts a single call that is now running.
            if (invokes_[i].period > 0) invokes_[i].next += invokes_[i].period;
            else invokes_[i].cancelled = true;
            if (!c->call(op)) {
                log::error("invoke: " + c->typeName() + " of '" + c->gameObject().path() + "' has no operation '" + op + "'");
                invokes_[i].cancelled = true;
            }
        }
    }
}

// --- destroy -------------------------------------------------------------------------------

void Engine::markDestroying(Object& obj) {
    // The flag goes to the whole subtree at once, though the memory is freed only in destroyNow.
    obj.destroying_ = true;
    HookLists::changed();
    if (auto* g = dynamic_cast<GameObject*>(&obj)) {
        g->visit([](GameObject& o) {
            o.destroying_ = true;
            for (auto& c : o.components()) c->destroying_ = true;
            return true;
        });
    }
}

void Engine::destroyLater(Object& obj, double delay) {
    if (obj.isDestroying()) return;
    if (dynamic_cast<Transform*>(&obj)) {
        log::error("a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // A delayed object is not marked yet and lives on normally until flushDestroyQueue finds its
    // time reached.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(&obj), clock_.time + delay});
        return;
    }
    markDestroying(obj);
    destroyQueue_.emplace_back(&obj);
}

void Engine::flushDestroyQueue() {
    for (auto& d : delayedDestroys_)
        if (d.obj && clock_.time + kTimeEpsilon >= d.at) {
            Object* o = d.obj.get();
            d.obj.reset();
            if (!o->isDestroying()) {
                markDestroying(*o);
                destroyQueue_.emplace_back(o);
            }
        }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.obj; }),
                           delayedDestroys_.end());
    // By index, since onDestroy may queue more objects, which then go in this same pass. A
    // reference is null when its object already went with a parent.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = destroyQueue_[i].get()) destroyNow(*o);
    destroyQueue_.clear();
}

void Engine::destroyNow(Object& obj) {
    markDestroying(obj);
    std::vector<Ref<Component>> comps;
    GameObject* g = dynamic_cast<GameObject*>(&obj);
    if (g) {
        g->visit([&](GameObject& o) {
            for (auto& c : o.components()) comps.emplace_back(c.get());
            return true;
        });
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        comps.emplace_back(c);
    }
    // Two passes: onDisable reaches all components before the first onDestroy, while the whole
    // subtree still exists. References are used because a hook may remove a component still to
    // come.
    for (auto& r : comps)
        if (Component* c = r.get()) {
            stopRoutines(*c);
            cancelInvoke(*c, {});
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->awoken_) c->onDestroy();
    if (g) {
        if (!g->scene_) return;
        std::unique_ptr<GameObject> owned;
        g->detachFromParent(owned);
        owned.reset();
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        GameObject& owner = c->gameObject();
        auto& list = owner.components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                // Taken out of the list first, so the component's destructor runs when its owner
                // no longer lists it.
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
                HookLists::changed();
                break;
            }
    }
}

}  // namespace engine
