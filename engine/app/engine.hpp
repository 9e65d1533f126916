#pragma once
// Engine: the running engine of this process: clock, scenes, lifecycle calls, routines,
// repeating calls, the destroy queue and the modules, stepped one frame at a time in the
// order of docs/architecture.md. Exactly one exists at a time (tests make their own). The
// object model reaches it only as its CoreContext, modules and the platform layer only as its
// Runtime; game code reaches it through Engine::instance() and finds modules with
// Engine::running<T>().
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/routine.hpp"
#include "engine/runtime/config.hpp"
#include "engine/runtime/module.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Engine final : public Runtime, private SceneHost {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();

    static Engine& instance();
    static bool exists() { return Runtime::exists(); }

    Clock& clock() override { return clock_; }
    SceneManager& scenes() { return scenes_; }

    // Runs one frame of realDt seconds (1/60 in headless runs); under fast-forward, that many
    // frames of realDt each, drawing only the last.
    void frame(double realDt);
    // Fast-forward: each frame() runs this many whole frames (at least 1). The game goes that
    // many times as fast and plays exactly as it does at normal speed, frame for frame, since
    // every frame is the same frame it would be at normal speed; only drawing is left out.
    void setFastForward(int frames) { fastForward_ = frames < 1 ? 1 : frames; }
    int fastForward() const { return fastForward_; }
    // Runs frames of dt until seconds of real time have passed (tests).
    void run(double seconds, double dt = 1.0 / 60.0);

    // The drawing part of a frame (world, interface, present). frame() calls it; the renderer
    // calls it again when a capture asks for a frame that was not drawn.
    void drawFrame() override;

    // Calls one per-frame hook on the components that take part in its phase, in tree order
    // (engine/core/hook_lists.hpp). The frame calls the update hooks; drawing the others.
    void callHook(Hook h) override;
    const HookLists& hookLists() const { return hooks_; }

    void loadScene(const std::string& name) override { scenes_.loadScene(name); }
    void filesWritten() override;

    // Routines and repeating calls (Component's functions forward here).
    int startRoutine(Component& owner, Routine r, const std::string& name) override;
    void stopRoutine(Component& owner, const std::string& name) override;
    void stopRoutine(int handle) override;
    void stopRoutines(Component& owner) override;
    int routineCount() const;
    void addInvoke(Component& owner, const std::string& op, double delay, double period) override;
    void cancelInvoke(Component& owner, const std::string& op) override;
    bool isInvoking(const Component& owner, const std::string& op) const override;

    // Work waiting to run later by itself: each pending routine (period 0) and repeating or
    // delayed call, with the time left until it is due (none for a routine that waits for the
    // next frame or the end of this one).
    struct Scheduled {
        const Component* owner = nullptr;
        std::string name;
        double remaining = 0.0;
        double period = 0.0;
        bool invoke = false;
        bool unscaled = false;
    };
    std::vector<Scheduled> scheduled() const;
    // Destroys or component starts still queued (a delayed destroy counts until it is done).
    bool destroysOrStartsPending() const { return !destroyQueue_.empty() || !delayedDestroys_.empty() || !startQueue_.empty(); }

    // Destroy queue.
    void destroyLater(Object& obj, double delay) override;
    void flushDestroyQueue() override;

    unsigned long long nextSerial() override { return ++serial_; }
    void queueStart(Component& c) override;

    // Scenes as the object model sees them (CoreContext).
    Scene& targetScene() override;
    Scene& persistentScene() override { return *scenes_.persistentScene(); }
    std::vector<GameObject*> rootObjects() override;
    void beforeHooksIn(const Scene* s) override { scenes_.beforeHooksIn(s); }

    // Destroys an object (with its subtree) or a component right now, running onDisable and
    // onDestroy. Only for the flush, scene unloads and teardown: never from inside a hook.
    void destroyNow(Object& obj) override;

private:
    friend class SceneManager;
    void oneFrame(double realDt, bool draw);
    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy;
    void runStarts();
    void resumeRoutines(bool endOfFrame);
    void fireInvokes();
    void sweepRoutines();
    void markDestroying(Object& obj);
    void sceneUnloading(Scene& s) override;

    Clock clock_;
    SceneManager scenes_;
    HookLists hooks_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> startQueue_;
    int nextRoutineId_ = 0;
    unsigned long long serial_ = 0;
    int fastForward_ = 1;
};

}  // namespace engine
