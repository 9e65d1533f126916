#pragma once
// Component: a piece of behaviour or data on a GameObject. The engine calls the hooks in the
// frame order documented in docs/architecture.md. Every concrete type describes itself once
// (static describe(TypeBuilder<T>&)) and is registered with the TypeRegistry; that description
// drives scene files, copies, named messages, bindings and routines started by name.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/value.hpp"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Routine;
struct Collision2D;
class Collider;
template <class T> class TypeBuilder;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;  // the object's name
    // The object for a message: its path, and the file it came from ("'hero' (hero.json)").
    std::string where() const;
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    // The component's own enabled flag, apart from its object's active state. Changing it runs
    // onEnable/onDisable when the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, all optional.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onMouseDown() {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onPostRender() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Routines (timed coroutines) owned by this component; see engine/core/routine.hpp.
    // startRoutine(name) runs a routine described under that name.
    int startRoutine(Routine r, const std::string& name = {});
    int startRoutine(const std::string& name, const Value& arg = {});
    void stopRoutine(const std::string& name);
    void stopRoutine(int handle);
    void stopAllRoutines();

    // Repeating and delayed calls of a described operation, in scaled time.
    void invoke(const std::string& op, double delay);
    void invokeRepeating(const std::string& op, double firstDelay, double period);
    void cancelInvoke(const std::string& op = {});
    bool isInvoking(const std::string& op) const;

    // Calls a described operation of this component by name; false when it has none.
    bool call(const std::string& op, const Value& arg = {});

private:
    friend class GameObject;
    friend class Engine;
    friend class TypeRegistry;
    friend class HookLists;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    unsigned long long serial_ = 0;  // creation order, for start()
    unsigned hooks_ = ~0u;           // the per-frame hooks its type overrides (hook_lists.hpp)
};

}  // namespace engine
