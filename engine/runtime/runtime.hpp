#pragma once
// Runtime: what modules, their facades and the platform facilities see of the running engine:
// the run's settings, the asset folder, the clock, the modules themselves (found by type, or
// by an interface a module implements), quitting, a deferred scene load by name, and the
// drawing part of a frame. The engine's loop is the one implementation; it binds itself for
// its lifetime together with its CoreContext. Code below the loop reaches it here and never
// includes the loop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/runtime/config.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class Runtime : public CoreContext {
public:
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The bound runtime; throws std::logic_error when none runs.
    static Runtime& get();
    static bool exists() { return bound_ != nullptr; }
    // The module of type T of the running engine: null when no engine runs or it has none.
    // This is how a module and its facade are found; no module keeps a pointer to itself.
    template <class T> static T* running() { return bound_ ? bound_->module<T>() : nullptr; }

    const EngineConfig& config() const { return config_; }
    // The screen size without a renderer (interface tests turning a phone); a renderer's own
    // output size still comes first.
    void setScreenSize(int width, int height) {
        config_.screenWidth = width;
        config_.screenHeight = height;
    }
    // The file of an asset named relative to the assets folder ("scenes/title.json"). A name
    // that is absolute or climbs out of the folder ("../x") is refused with a FieldError: names
    // come from data files, and data files must not reach outside the game's own assets.
    std::string assetPath(const std::string& relative) const override;
    // Whether the name stays inside the assets folder (what assetPath accepts; the rule, which
    // also refuses control characters, is engine/core/asset_name.hpp).
    static bool isAssetName(const std::string& relative);

    // Modules, in frame-call order. The runtime owns them.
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

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Loads a scene of the build list by name at the end of the frame.
    virtual void loadScene(const std::string& name) = 0;
    // The drawing part of a frame (world, interface, present); the renderer calls it again
    // when a capture asks for a frame that was not drawn.
    virtual void drawFrame() = 0;
    // Calls one per-frame hook on the components that take part in its phase, in tree order.
    virtual void callHook(Hook h) = 0;

protected:
    // Binds this runtime (and its CoreContext); a second one while another runs is refused
    // with std::logic_error. An empty assets folder becomes SHAMBLE_ASSETS, else the source
    // tree's assets/.
    explicit Runtime(EngineConfig config);
    ~Runtime();

    const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
    // Destroys the modules in reverse order of installation (later ones may use earlier
    // ones); a module is no longer found once its destruction begins.
    void destroyModules();

private:
    static size_t nextModuleSlot();
    template <class T> static size_t moduleSlot() {
        static const size_t slot = nextModuleSlot();
        return slot;
    }
    struct FoundModule {
        void* module = nullptr;
        bool known = false;
    };
    static inline Runtime* bound_ = nullptr;

    EngineConfig config_;
    std::vector<std::unique_ptr<Module>> modules_;
    mutable std::vector<FoundModule> found_;  // module() answers by type slot
    bool quitRequested_ = false;
};

}  // namespace engine
