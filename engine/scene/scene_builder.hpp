#pragma once
// SceneBuilder: turns the JSON of scene files, included scene parts and prefabs into objects
// of the scene being built. Every object it makes is held back from its hooks (BuildScope)
// until the whole tree exists and every object reference is resolved; then commit() runs
// awake/onEnable in tree order. On any error it throws SceneLoadError and the owner calls
// discard(), which removes everything it made, so a bad file leaves nothing behind.
// One builder serves one load; it is not reusable and not meant for code-made objects.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class Component;
class TypeInfo;

// A refused file: the message names the file and the JSON path of the bad entry.
struct SceneLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the JSON being read comes from, for messages and for resolving object paths.
struct BuildSource {
    std::string file;     // as named in messages: "level3.json", "hero.json"
    std::string context;  // how the file was reached: " (prefab placed at level3.json: /objects/4)"
    std::string dir;      // folder of the file, for includes
    // Paths that do not start with "." are looked up below this object (prefabs) or, when it
    // is none, among the scene's root objects.
    GameObject* pathRoot = nullptr;
};

class SceneBuilder {
public:
    // Objects land under parent, or among the roots of the scene being built (else the
    // active scene) when parent is none.
    explicit SceneBuilder(Transform* parent = nullptr);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // A whole scene document: version, name, include, objects, overrides.
    void buildDocument(const nlohmann::json& doc, const BuildSource& src);
    // One object entry (plain or prefab) at ptr, under parent (none: the builder's parent).
    GameObject* buildObject(const nlohmann::json& j, const std::string& ptr, const BuildSource& src,
                            Transform* parent);
    // Reads a prefab file (name relative to assets/prefabs/) and builds its tree under parent.
    GameObject* buildPrefabFile(const std::string& name, const std::string& ptr, const BuildSource& site,
                                Transform* parent);

    // Reads the file a load starts from; it counts as open, so it cannot include itself.
    nlohmann::json readTopFile(const std::string& path, const std::string& label);

    // Resolves every pending reference; then ends the building state and runs the hooks.
    void commit();
    // Removes every object made by this builder, hooks never having run (after commit: nothing).
    void discard();

    const std::vector<GameObject*>& roots() const { return roots_; }

    // Pieces used by the prefab override code.
    void applyObjectFields(GameObject& g, const nlohmann::json& j, const std::string& ptr, const BuildSource& src,
                           bool isOverride);
    void loadComponentFields(Component& c, const nlohmann::json& j, const std::string& ptr,
                             const BuildSource& src);
    GameObject* findByPath(const std::string& path, GameObject* self, const BuildSource& src) const;
    [[noreturn]] static void fail(const BuildSource& src, const std::string& ptr, const std::string& msg);

private:
    struct PendingRef;
    GameObject* makeObject(const nlohmann::json& j, const std::string& ptr, const BuildSource& src, Transform* parent,
                           bool prefabRoot);
    void addComponents(GameObject& g, const nlohmann::json& arr, const std::string& ptr, const BuildSource& src);
    void addChildren(GameObject& g, const nlohmann::json& arr, const std::string& ptr, const BuildSource& src);
    void applyTransform(GameObject& g, const nlohmann::json& j, const std::string& ptr, const BuildSource& src);
    void loadField(Component& c, const TypeInfo& type, const std::string& key, const nlohmann::json& value,
                   const std::string& ptr, const BuildSource& src);
    void includeFile(const std::string& name, const std::string& ptr, const BuildSource& src);
    nlohmann::json readFile(const std::string& path, const std::string& label, const std::string& ptr,
                            const BuildSource& site);
    void enterFile(const std::string& path, const std::string& ptr, const BuildSource& site);
    void leaveFile();

    Transform* parent_;
    Scene* scene_;
    std::unique_ptr<BuildScope> scope_;
    std::vector<GameObject*> roots_;
    std::vector<PendingRef> refs_;
    std::vector<std::string> openFiles_;  // prefab and include chain, to refuse cycles
    // Files read in this build, each read and parsed once, and their canonical names: a level
    // places the same block prefab hundreds of times.
    struct FilesRead;
    std::unique_ptr<FilesRead> filesRead_;
    bool committed_ = false;
};

}  // namespace engine
