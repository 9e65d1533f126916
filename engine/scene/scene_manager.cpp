#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_case.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -2)) {}

SceneManager::~SceneManager() = default;

void SceneManager::addLoader(const std::string& suffix, SceneFileLoader loader) {
    loaders_.emplace_back(suffix, std::move(loader));
}

std::optional<int> SceneManager::indexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (equalsIgnoreCase(build_[i].name, name)) return static_cast<int>(i);
    return std::nullopt;
}

const std::string& SceneManager::activeSceneName() const { return active_->name(); }

void SceneManager::loadScene(const std::string& name) {
    auto idx = indexOf(name);
    if (!idx) {
        log::error("scene '" + name + "' is not in the build list");
        return;
    }
    pending_ = *idx;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        log::error("scene position " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(build_.size()) + " scenes)");
        return;
    }
    pending_ = buildIndex;
}

std::optional<std::string> SceneManager::loadSceneNow(const std::string& name) {
    auto idx = indexOf(name);
    if (!idx) return "scene '" + name + "' is not in the build list";
    return loadIndex(*idx);
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    int i = *pending_;
    pending_.reset();
    if (auto err = loadIndex(i)) {
        log::error(*err);
        ++failedLoads_;
        // Only a load that failed after the switch leaves an empty scene; the first scene of
        // the build list (the title) takes its place.
        if (active_->roots().empty() && i != 0 && !build_.empty()) {
            if (auto again = loadIndex(0)) log::error(*again);
        }
        if (loadFailed_) loadFailed_(build_[static_cast<size_t>(i)].name, *err);
    }
}

static void destroyRoots(Scene& s) {
    Engine& e = Engine::instance();
    while (!s.roots().empty()) {
        GameObject* r = s.roots().back().get();
        e.destroyNow(*r);
        // destroyNow detaches the root; if a hook kept it somehow, drop it anyway.
        if (!s.roots().empty() && s.roots().back().get() == r) break;
    }
}

std::optional<std::string> SceneManager::loadIndex(int index) {
    const BuildEntry entry = build_.at(static_cast<size_t>(index));
    const SceneFileLoader* loader = nullptr;
    for (auto& [suffix, fn] : loaders_)
        if (entry.file.size() >= suffix.size() &&
            entry.file.compare(entry.file.size() - suffix.size(), suffix.size(), suffix) == 0)
            loader = &fn;
    if (!loader) return "no loader for scene file '" + entry.file + "' (scene '" + entry.name + "')";

    // The new scene is built beside the running one; the running one is torn down only when
    // the first hook of the new one is about to run (beforeHooksIn: a builder runs them after
    // the whole file is read), so a file that is refused leaves the current scene as it was.
    Engine& e = Engine::instance();
    incoming_ = std::make_unique<Scene>(entry.name, index);
    building_ = incoming_.get();
    // Entries read from build.json were checked to stay inside the assets folder; a list set
    // by code (tests) may point anywhere.
    auto err = (*loader)(e.config().assetsDir + "/scenes/" + entry.file);
    if (!err) activateIncoming();  // a loader that made nothing through the builder
    building_ = nullptr;
    if (incoming_) {
        // Refused before the switch: whatever the loader left behind goes, the old scene stays.
        destroyRoots(*incoming_);
        incoming_.reset();
        return err;
    }
    history_.push_back(entry.name);
    if (err) {
        destroyRoots(*active_);
        return err;
    }
    return std::nullopt;
}

void SceneManager::activateIncoming() {
    if (!incoming_) return;
    Engine& e = Engine::instance();
    // Objects made by the old scene's last hooks go to the old scene, as they always did.
    Scene* building = std::exchange(building_, nullptr);
    for (auto& m : e.modules_) m->sceneUnloading(*active_);
    destroyRoots(*active_);
    e.flushDestroyQueue();
    active_ = std::move(incoming_);
    HookLists::changed();
    building_ = building;
}

void SceneManager::unloadAll() {
    Engine& e = Engine::instance();
    for (auto& m : e.modules_) m->sceneUnloading(*active_);
    destroyRoots(*active_);
    for (auto& m : e.modules_) m->sceneUnloading(*persistent_);
    destroyRoots(*persistent_);
}

}  // namespace engine
