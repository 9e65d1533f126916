#pragma once
// CoreContext: what the object model needs from whatever runs it, and nothing more: where new
// root objects go and which roots are loaded, the lifecycle queue (starts, creation order,
// destroys), routines and repeating calls, the clock, the asset folder, and the state that
// lives as long as the running engine. The engine is the one implementation; it binds itself
// for its lifetime, so core code reaches the running engine only through this interface and
// never includes the engine, the scene manager or a module. Exactly one context is bound at a
// time (tests bind their own engine).
#include <cstddef>
#include <memory>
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

    // A whole file was written (writeFileAtomically): where files live in a browser's
    // storage, the engine keeps it there.
    virtual void filesWritten() {}

    // --- state of this engine -------------------------------------------------------------
    // One object of type T kept for the life of this context: made on first use by T's
    // default constructor, destroyed with the context (after its scenes and modules), the
    // last made first. What must start afresh with every engine lives here and never in a
    // static: the type registry, the game's progress, sound manager and level flags.
    template <class T> T& state() {
        const size_t slot = stateSlot<T>();
        if (slot >= states_.size()) states_.resize(slot + 1);
        if (!states_[slot]) {
            states_[slot] = std::make_shared<T>();
            made_.push_back(slot);
        }
        return *static_cast<T*>(states_[slot].get());
    }
    // The T of this context if one was made.
    template <class T> T* findState() const {
        const size_t slot = stateSlot<T>();
        return slot < states_.size() ? static_cast<T*>(states_[slot].get()) : nullptr;
    }
    // state<T>() of the bound context; throws std::logic_error when none is bound.
    template <class T> static T& running() { return get().state<T>(); }

protected:
    CoreContext() = default;
    ~CoreContext();
    // Binds this context; a second one while another is bound is refused (std::logic_error).
    void bind();
    void unbind();

private:
    static size_t nextStateSlot();
    template <class T> static size_t stateSlot() {
        static const size_t slot = nextStateSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> states_;  // by type slot
    std::vector<size_t> made_;                   // slots in the order they were made
};

}  // namespace engine
