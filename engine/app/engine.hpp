#pragma once
// Engine: the running engine of this process: clock, scenes, lifecycle calls, routines,
// repeating calls, the destroy queue and the modules, stepped one frame at a time in the
// order of docs/architecture.md. Exactly one exists at a time (tests make their own). The
// object model reaches it only as its CoreContext; modules and game code reach it through
// Engine::instance() and find modules with Engine::running<T>().
#include <memory>
#include <string>
#include <vector>

#include "engine/app/module.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/routine.hpp"

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string assetsDir;  // default: SHAMBLE_ASSETS env, else the source tree's assets/
    std::string dataDir;    // preference store folder; empty: the platform's pref path
    int screenWidth = 1280;  // headless screen size in pixels
    int screenHeight = 720;
};

class Engine final : public CoreContext {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();
    static bool exists();
    // The module of type T of the running engine: null when no engine runs or it has none.
    // This is how a module and its facade are found; no module keeps a pointer to itself.
    template <class T> static T* running() { return running_ ? running_->module<T>() : nullptr; }

    const EngineConfig& config() const { return config_; }
    // The file of an asset named relative to the assets folder ("scenes/title.json"). A name
    // that is absolute or climbs out of the folder ("../x") is refused with a FieldError: names
    // come from data files, and data files must not reach outside the game's own assets.
    std::string assetPath(const std::string& relative) const override;
    // Whether the name stays inside the assets folder (what assetPath accepts; the rule is
    // engine/core/asset_name.hpp).
    static bool isAssetName(const std::string& relative);

    Clock& clock() override { return clock_; }
    SceneManager& scenes() { return scenes_; }

    // Runs one frame of realDt seconds (1/60 in headless runs).
    void frame(double realDt);
    // Runs frames of dt until seconds of real time have passed (tests).
    void run(double seconds, double dt = 1.0 / 60.0);

    // The drawing part of a frame (world, interface, present). frame() calls it; the renderer
    // calls it again when a capture asks for a frame that was not drawn.
    void drawFrame();

    // Calls one per-frame hook on the components that take part in its phase, in tree order
    // (engine/core/hook_lists.hpp). The frame calls the update hooks; drawing the others.
    void callHook(Hook h);
    const HookLists& hookLists() const { return hooks_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Modules, in frame-call order. The engine owns them.
    template <class T> T* addModule(std::unique_ptr<T> m) {
        T* raw = m.get();
        modules_.push_back(std::move(m));
        found_.clear();
        return raw;
    }
    // The first module that is a T (a module type, or an interface a module implements). The
    // answer is remembered per type until the modules change, so hot paths may ask freely.
    template <class T> T* module() const {
        const size_t slot = moduleSlot<T>();
        if (slot < found_.size() && found_[slot].known) return static_cast<T*>(found_[slot].module);
        T* hit = nullptr;
        for (const auto& m : modules_)
            if ((hit = dynamic_cast<T*>(m.get()))) break;
        if (found_.size() <= slot) found_.resize(slot + 1);
        found_[slot] = {hit, true};
        return hit;
    }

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
    void flushDestroyQueue();

    unsigned long long nextSerial() override { return ++serial_; }
    void queueStart(Component& c) override;

    // Scenes as the object model sees them (CoreContext).
    Scene& targetScene() override;
    Scene& persistentScene() override { return *scenes_.persistentScene(); }
    std::vector<GameObject*> rootObjects() override;
    void beforeHooksIn(const Scene* s) override { scenes_.beforeHooksIn(s); }

    // Destroys an object (with its subtree) or a component right now, running onDisable and
    // onDestroy. Only for the flush, scene unloads and teardown: never from inside a hook.
    void destroyNow(Object& obj);

private:
    friend class SceneManager;
    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy;
    void runStarts();
    void resumeRoutines(bool endOfFrame);
    void fireInvokes();
    void sweepRoutines();
    void markDestroying(Object& obj);
    static size_t nextModuleSlot();
    template <class T> static size_t moduleSlot() {
        static const size_t slot = nextModuleSlot();
        return slot;
    }
    struct FoundModule {
        void* module = nullptr;
        bool known = false;
    };
    static inline Engine* running_ = nullptr;

    EngineConfig config_;
    Clock clock_;
    SceneManager scenes_;
    HookLists hooks_;
    std::vector<std::unique_ptr<Module>> modules_;
    mutable std::vector<FoundModule> found_;  // module() answers by type slot
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> startQueue_;
    int nextRoutineId_ = 0;
    unsigned long long serial_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
