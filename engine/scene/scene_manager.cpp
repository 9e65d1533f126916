#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_case.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

SceneManager::SceneManager(SceneHost& host)
    : host_(host),
      active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -2)) {}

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
    // A scene loaded by path is loaded again by its name (a retry), even when a scene of the
    // build list has the same name.
    if (!active_->file().empty() && active_->name() == name) {
        pendingFile_ = active_->file();
        pending_.reset();
        return;
    }
    auto idx = indexOf(name);
    if (!idx) {
        log::error("scene '" + name + "' is not in the build list");
        return;
    }
    pending_ = *idx;
    pendingFile_.reset();
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        log::error("scene position " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(build_.size()) + " scenes)");
        return;
    }
    pending_ = buildIndex;
    pendingFile_.reset();
}

void SceneManager::loadSceneFile(const std::string& path) {
    pendingFile_ = path;
    pending_.reset();
}

Result<void> SceneManager::loadSceneNow(const std::string& name) {
    if (!active_->file().empty() && active_->name() == name) return loadPath(active_->file());
    auto idx = indexOf(name);
    if (!idx) return fail("scene '" + name + "' is not in the build list");
    return loadIndex(*idx);
}

Result<void> SceneManager::loadSceneFileNow(const std::string& path) { return loadPath(path); }

const std::string& SceneManager::activeSceneFile() const { return active_->file(); }

void SceneManager::applyPendingLoad() {
    if (pendingFile_) {
        std::string path = std::move(*pendingFile_);
        pendingFile_.reset();
        if (auto loaded = loadPath(path); !loaded) {
            log::error(loaded.error());
            ++failedLoads_;
            if (active_->roots().empty() && !build_.empty()) {
                if (auto again = loadIndex(0); !again) log::error(again.error());
            }
            if (loadFailed_) loadFailed_(std::filesystem::path(path).filename().string(), loaded.error());
        }
        return;
    }
    if (!pending_) return;
    int i = *pending_;
    pending_.reset();
    if (auto loaded = loadIndex(i); !loaded) {
        log::error(loaded.error());
        ++failedLoads_;
        // Only a load that failed after the switch leaves an empty scene; the first scene of
        // the build list (the title) takes its place.
        if (active_->roots().empty() && i != 0 && !build_.empty()) {
            if (auto again = loadIndex(0); !again) log::error(again.error());
        }
        if (loadFailed_) loadFailed_(build_[static_cast<size_t>(i)].name, loaded.error());
    }
}

void SceneManager::destroyRoots(Scene& s) {
    while (!s.roots().empty()) {
        GameObject* r = s.roots().back().get();
        host_.destroyNow(*r);
        // destroyNow detaches the root; if a hook kept it somehow, drop it anyway.
        if (!s.roots().empty() && s.roots().back().get() == r) break;
    }
}

Result<void> SceneManager::loadIndex(int index) {
    const BuildEntry entry = build_.at(static_cast<size_t>(index));
    // Entries read from build.json were checked to stay inside the assets folder; a list set
    // by code (tests) may point anywhere.
    return build(entry.name, index, entry.file, Runtime::get().config().assetsDir + "/scenes/" + entry.file);
}

Result<void> SceneManager::loadPath(const std::string& path) {
    // The file's name with its extension: never the name of a build-list scene, so a retry by
    // name cannot land on a shipped scene of the same stem.
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) return fail("no scene file in '" + path + "'");
    return build(name, -1, path, path);
}

Result<void> SceneManager::build(const std::string& name, int index, const std::string& file, const std::string& path) {
    const SceneFileLoader* loader = nullptr;
    for (auto& [suffix, fn] : loaders_)
        if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            loader = &fn;
    if (!loader) return fail("no loader for scene file '" + file + "' (scene '" + name + "')");

    // The new scene is built beside the running one; the running one is torn down only when
    // the first hook of the new one is about to run (beforeHooksIn: a builder runs them after
    // the whole file is read), so a file that is refused leaves the current scene as it was.
    incoming_ = std::make_unique<Scene>(name, index);
    if (index < 0) incoming_->file_ = path;
    building_ = incoming_.get();
    Result<void> loaded = (*loader)(path);
    if (loaded) activateIncoming();  // a loader that made nothing through the builder
    building_ = nullptr;
    if (incoming_) {
        // Refused before the switch: whatever the loader left behind goes, the old scene stays.
        destroyRoots(*incoming_);
        incoming_.reset();
        return loaded;
    }
    history_.push_back(name);
    if (!loaded) destroyRoots(*active_);
    return loaded;
}

void SceneManager::activateIncoming() {
    if (!incoming_) return;
    // Objects made by the old scene's last hooks go to the old scene, as they always did.
    Scene* building = std::exchange(building_, nullptr);
    host_.sceneUnloading(*active_);
    destroyRoots(*active_);
    host_.flushDestroyQueue();
    active_ = std::move(incoming_);
    HookLists::changed();
    building_ = building;
}

void SceneManager::unloadAll() {
    host_.sceneUnloading(*active_);
    destroyRoots(*active_);
    host_.sceneUnloading(*persistent_);
    destroyRoots(*persistent_);
}

}  // namespace engine
