#pragma once
// CoreContext: what the object model needs from whatever runs it, and nothing more: where new
// root objects go and which roots are loaded, the lifecycle queue (starts, creation order,
// destroys), routines and repeating calls, the clock, and the asset folder. The engine is
// the one implementation; it binds itself for its lifetime, so core code reaches the running
// engine only through this interface and never includes the engine, the scene manager or a
// module. Exactly one context is bound at a time (tests bind their own engine).
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Routine;
class Scene;
struct Clock;

class CoreContext {
public:
    // The current context; throws std::logic_error when none is bound.
    static CoreContext& get();
    static bool bound();

    // --- scenes ---------------------------------------------------------------------------
    // The scene a new root object joins: the one being built, else the active one.
    virtual Scene& targetScene() = 0;
    virtual Scene& persistentScene() = 0;
    // The loaded scene's roots, then the persistent ones; objects being built or destroyed
    // left out.
    virtual std::vector<GameObject*> rootObjects() = 0;
    // Before the first hook of an object of scene s runs (a load finishes switching here).
    virtual void beforeHooksIn(const Scene* s) = 0;

    // --- lifecycle ------------------------------------------------------------------------
    virtual void queueStart(Component& c) = 0;
    virtual unsigned long long nextSerial() = 0;
    virtual void destroyLater(Object& obj, double delay) = 0;

    // --- routines and repeating calls -----------------------------------------------------
    virtual int startRoutine(Component& owner, Routine r, const std::string& name) = 0;
    virtual void stopRoutine(Component& owner, const std::string& name) = 0;
    virtual void stopRoutine(int handle) = 0;
    virtual void stopRoutines(Component& owner) = 0;
    virtual void addInvoke(Component& owner, const std::string& op, double delay, double period) = 0;
    virtual void cancelInvoke(Component& owner, const std::string& op) = 0;
    virtual bool isInvoking(const Component& owner, const std::string& op) const = 0;

    // --- clock and assets -----------------------------------------------------------------
    virtual Clock& clock() = 0;
    // The file of an asset named relative to the assets folder; throws FieldError for a name
    // that leaves the folder.
    virtual std::string assetPath(const std::string& relative) const = 0;

protected:
    CoreContext() = default;
    ~CoreContext() = default;
    // Binds this context; a second one while another is bound is refused (std::logic_error).
    void bind();
    void unbind();
};

}  // namespace engine
