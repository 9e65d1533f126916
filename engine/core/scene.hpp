#pragma once
// Scene: one loaded scene's canonical name, build position and root objects. The persistent
// root is a scene too, never unloaded. Scenes are made, switched and unloaded by the scene
// manager (engine/scene); the object model only keeps its roots here.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
