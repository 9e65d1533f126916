#pragma once
// SceneManager keeps the build list, turns scene names (any letter case) and positions into
// files, and loads at the end of the frame. The Scene itself (name, position, roots) is part
// of the object model: engine/core/scene.hpp.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/core/scene.hpp"

namespace engine {

class Object;

struct BuildEntry {
    std::string name;  // canonical name
    std::string file;  // relative to assets/scenes/
};

// Builds the objects of one scene file into the scene that is being loaded (objects made
// with GameObject::create land there). Returns an error message naming file and JSON path
// instead of throwing; nothing is left half-built on error (the loader cleans up).
using SceneFileLoader = std::function<Result<void>(const std::string& path)>;

// What the scene manager needs of the engine that owns it: objects destroyed at once (only
// while no hook runs), the destroy queue flushed, and the modules told before a scene's
// objects go.
class SceneHost {
public:
    virtual void destroyNow(Object& obj) = 0;
    virtual void flushDestroyQueue() = 0;
    virtual void sceneUnloading(Scene& s) = 0;

protected:
    ~SceneHost() = default;
};

class SceneManager {
public:
    // The build list, from assets/scenes/build.json.
    void setBuildList(std::vector<BuildEntry> list) { build_ = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    Result<void> loadBuildList(const std::string& file);
    // A loader for files whose name ends with the suffix (".json" scene files, ".level").
    void addLoader(const std::string& suffix, SceneFileLoader loader);

    // Deferred to the end of the frame. A name unknown to the build list logs an error.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Immediate load (start-up, tests); done, or the message of why not.
    Result<void> loadSceneNow(const std::string& name);
    // A scene file outside the build list (a level the player made) by its path, read by the
    // loader of its suffix. The scene is named after the file ("mine.level": no folders, the
    // extension kept, so no build-list name is taken) and has no build position; loading that
    // name again while it is active (a retry) reads the same file again. Deferred like
    // loadScene, or immediate.
    void loadSceneFile(const std::string& path);
    Result<void> loadSceneFileNow(const std::string& path);
    // The file the active scene was loaded from by path; empty for build-list scenes.
    const std::string& activeSceneFile() const;

    std::optional<int> indexOf(const std::string& name) const;  // ignoring letter case
    const std::string& activeSceneName() const;
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    Scene* sceneBeingBuilt() const { return building_; }
    bool switchPending() const { return incoming_ != nullptr; }
    const std::vector<std::string>& loadedHistory() const { return history_; }
    bool hasPendingLoad() const { return pending_.has_value() || pendingFile_.has_value(); }
    // Deferred loads that were refused in this run (each logged as an error).
    int failedLoads() const { return failedLoads_; }
    // Told of each refused deferred load, after the error is logged, so the game can show it.
    using LoadFailedHandler = std::function<void(const std::string& scene, const std::string& error)>;
    void setLoadFailedHandler(LoadFailedHandler h) { loadFailed_ = std::move(h); }

    // Called before the first hook of an object in scene s runs: when s is the scene being
    // loaded, the running scene is torn down and s becomes active, so the new scene's hooks
    // see it as the active one. Nothing otherwise.
    void beforeHooksIn(const Scene* s) {
        if (incoming_ && s == incoming_.get()) activateIncoming();
    }

    // Called by the engine at the end of the frame.
    void applyPendingLoad();
    void unloadAll();

    explicit SceneManager(SceneHost& host);
    ~SceneManager();

private:
    Result<void> loadIndex(int index);
    Result<void> loadPath(const std::string& path);
    Result<void> build(const std::string& name, int index, const std::string& file, const std::string& path);
    void activateIncoming();
    void destroyRoots(Scene& s);
    SceneHost& host_;
    std::vector<BuildEntry> build_;
    std::vector<std::pair<std::string, SceneFileLoader>> loaders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> incoming_;
    int failedLoads_ = 0;
    LoadFailedHandler loadFailed_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::optional<int> pending_;
    std::optional<std::string> pendingFile_;
    std::vector<std::string> history_;
};

}  // namespace engine
