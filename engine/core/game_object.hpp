#pragma once
// GameObject: a named node of the scene tree with a tag, an active flag, a Transform and an
// ordered list of components. It owns its children and its components; its scene owns it.
// Creation, copy and destroy go through these functions so that the lifecycle hooks run in
// the documented order.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;
class TypeInfo;

enum class Receiver { Required, Optional };

// The interface module installs the factory of its RectTransform; without one, rect objects
// get a plain Transform.
using RectTransformFactory = std::unique_ptr<Transform> (*)();
void setRectTransformFactory(RectTransformFactory f);

// Builds object trees with their hooks held back until the tree is complete (scene loaders,
// copies): objects and components made while a BuildScope lives get no awake/onEnable until
// finishBuilding(root) runs them in tree order.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool active();
    // Ends the building state of root's tree and runs awake/onEnable of its active objects.
    static void finishBuilding(GameObject* root);
    // Several roots at once: every tree leaves the building state before any hook runs, so
    // that an awake() can find objects of the other trees.
    static void finishBuilding(const std::vector<GameObject*>& roots);
};

class GameObject : public Object {
public:
    // Creates an empty object in the active scene (or under parent). With rect, the object
    // carries a RectTransform instead of a plain Transform.
    static GameObject* create(const std::string& name, Transform* parent = nullptr, bool rect = false);
    // Copies the object with its children and the described fields of their components.
    // References between objects inside the copied tree point into the copy.
    static GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                   Transform* parent = nullptr);
    // Deferred: the object is removed at the end of the frame, or delay scaled seconds later.
    static void destroy(Object* obj, double delay = 0.0);
    // Moves a root object to the persistent root, which survives scene loads.
    static void dontDestroyOnLoad(GameObject* obj);

    // Lookups over the loaded scene and the persistent root; active objects only.
    static GameObject* find(const std::string& nameOrPath);
    // The nth (from 1) active object of that name in the order find() looks in: for names
    // several objects share (every zombie of a level is "hero").
    static GameObject* findNth(const std::string& name, int nth);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
    template <class T> static T* findObjectOfType(bool includeInactive = false);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The scene or prefab file the object was built from ("hero.json"), for messages; empty for
    // objects made by code. Copies keep their original's.
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceFile(std::string file) { sourceFile_ = std::move(file); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Under construction by a loader or a copy (see BuildScope): not yet found by lookups.
    bool isBuilding() const { return building_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Path from the scene root, "UICanvas/menu".
    std::string path() const;
    Scene* scene() const { return scene_; }

    template <class T, class... A> T* addComponent(A&&... args);
    Component* addComponent(const std::string& typeName);
    template <class T> T* getComponent() const;
    Component* getComponent(const std::string& typeName) const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages: every component of this object (send) or of it and its active
    // descendants (broadcast) that describes the operation. A required message that finds no
    // receiver logs one error line. Returns the number of receivers.
    int sendMessage(const std::string& op, const Value& arg = {}, Receiver r = Receiver::Required);
    int broadcastMessage(const std::string& op, const Value& arg = {}, Receiver r = Receiver::Required);

    // Visits this object and its descendants in tree order; return false from fn to skip a subtree.
    void visit(const std::function<bool(GameObject&)>& fn);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;
    friend class BuildScope;
    GameObject(std::string name, bool rect);
    // hooks: the per-frame hooks the component's type overrides (hook_lists.hpp); by default
    // the type's registered mask.
    Component* attach(std::unique_ptr<Component> c, const TypeInfo* type);
    Component* attach(std::unique_ptr<Component> c, const TypeInfo* type, unsigned hooks);
    void refreshActive(bool parentActive);
    void presetActive(bool parentActive);
    void runPendingHooks();
    // Wakes and enables the components in order, each once, queueing the start of each one
    // enabled for the first time; false when a hook switched the object off meanwhile (the
    // rest waits until it is on again).
    bool wakeComponents();
    void detachFromParent(std::unique_ptr<GameObject>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string sourceFile_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // under construction by a loader or a copy: hooks wait
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;
};

}  // namespace engine

#include "engine/core/game_object_impl.hpp"
